#include "platform/office/libreoffice/OfficeDocuments.h"

#include <com/sun/star/document/MacroExecMode.hpp>
#include <com/sun/star/document/UpdateDocMode.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>

#include "platform/core/IgnoreErr.h"
#include "platform/office/WordErrors.h"
#include "platform/office/libreoffice/GraphicObjects.h"
#include "platform/office/libreoffice/OfficeDocument.h"
#include "platform/office/libreoffice/OfficeSession.h"
#include "platform/office/libreoffice/Uno.h"

namespace pw::office {

namespace {
namespace fs = std::filesystem;

bool IsHtml(const fs::path& file) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".htm" || extension == ".html";
}

css::uno::Sequence<css::beans::PropertyValue> LoadProperties(const fs::path& file) {
    std::vector<css::beans::PropertyValue> properties{
        lo::Property("Hidden", css::uno::Any(true)),
        lo::Property("MacroExecutionMode", css::uno::Any(css::document::MacroExecMode::NEVER_EXECUTE)),
        lo::Property("UpdateDocMode", css::uno::Any(css::document::UpdateDocMode::NO_UPDATE)),
    };
    // Left to itself the office opens HTML as a web page, which has no word-processor exports.
    if (IsHtml(file)) properties.push_back(lo::Property("FilterName", css::uno::Any(lo::Ou("HTML (StarWriter)"))));
    return lo::Properties(properties);
}
}  // namespace

std::shared_ptr<word::Document> OfficeDocuments::Open(const std::string& FileName) {
    std::shared_ptr<OfficeSession> session = session_->Get();
    struct stat status {};
    if (::stat(FileName.c_str(), &status) != 0) throw word::WordErrFromErrno(word::WordStep::Open, errno, FileName);
    if (!S_ISREG(status.st_mode)) throw word::WordErrFromErrno(word::WordStep::Open, EISDIR, FileName);

    const fs::path file = fs::absolute(FileName);
    css::uno::Reference<css::lang::XComponent> component = session->Call("Documents.Open", [&] {
        return session->desktop()->loadComponentFromURL(lo::Url(file), lo::Ou("_blank"), 0, LoadProperties(file));
    });
    if (!component.is()) throw word::CommandFailed("the office could not open " + FileName);
    if (!css::uno::Reference<css::text::XTextDocument>(component, css::uno::UNO_QUERY).is()) {
        IgnoreErr("close what is not a text document", [&] {
            session->Call("Documents.Open", [&] {
                css::uno::Reference<css::util::XCloseable>(component, css::uno::UNO_QUERY_THROW)->close(true);
            });
        });
        throw word::CommandFailed(FileName + " is not a text document");
    }
    auto document = std::make_shared<OfficeDocument>(session, component);
    session->Call("Documents.Open", [&] { DropRemotePictures(component); });
    return document;
}

}  // namespace pw::office
