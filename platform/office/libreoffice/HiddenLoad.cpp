#include "platform/office/libreoffice/HiddenLoad.h"

#include <com/sun/star/document/MacroExecMode.hpp>
#include <com/sun/star/document/UpdateDocMode.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "platform/core/IgnoreErr.h"
#include "platform/office/WordErrors.h"
#include "platform/office/libreoffice/OfficeSession.h"
#include "platform/office/libreoffice/Uno.h"

namespace pw::office {

css::uno::Reference<css::lang::XComponent> LoadHidden(OfficeSession& session, const std::string& FileName,
                                                      std::string_view call,
                                                      const std::vector<css::beans::PropertyValue>& extra) {
    struct stat status {};
    if (::stat(FileName.c_str(), &status) != 0) throw word::WordErrFromErrno(word::WordStep::Open, errno, FileName);
    if (!S_ISREG(status.st_mode)) throw word::WordErrFromErrno(word::WordStep::Open, EISDIR, FileName);

    std::vector<css::beans::PropertyValue> properties{
        lo::Property("Hidden", css::uno::Any(true)),
        lo::Property("MacroExecutionMode", css::uno::Any(css::document::MacroExecMode::NEVER_EXECUTE)),
        lo::Property("UpdateDocMode", css::uno::Any(css::document::UpdateDocMode::NO_UPDATE)),
    };
    properties.insert(properties.end(), extra.begin(), extra.end());
    const std::filesystem::path file = std::filesystem::absolute(FileName);
    css::uno::Reference<css::lang::XComponent> component = session.Call(call, [&] {
        return session.desktop()->loadComponentFromURL(lo::Url(file), lo::Ou("_blank"), 0, lo::Properties(properties));
    });
    if (!component.is()) throw word::CommandFailed("the office could not open " + FileName);
    return component;
}

void CloseUnwanted(OfficeSession& session, const css::uno::Reference<css::lang::XComponent>& component,
                   std::string_view call) noexcept {
    IgnoreErr("close an unwanted document", [&] {
        session.Call(call, [&] {
            css::uno::Reference<css::util::XCloseable>(component, css::uno::UNO_QUERY_THROW)->close(true);
        });
    });
}

}  // namespace pw::office
