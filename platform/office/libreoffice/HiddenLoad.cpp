/*
 * Opens files hidden in the office. It first checks that the path names a regular file, then
 * builds the fixed load properties with the caller's extras after them, and loads through the
 * session's desktop inside session.Call. A null result raises Word's could-not-open error. It can
 * also read a file's bytes with the same checks and errors, or close a document without letting
 * any error escape.
 */
#include "platform/office/libreoffice/HiddenLoad.h"

#include <com/sun/star/document/MacroExecMode.hpp>
#include <com/sun/star/document/UpdateDocMode.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/core/IgnoreErr.h"
#include "platform/office/WordErrors.h"
#include "platform/office/libreoffice/OfficeSession.h"
#include "platform/office/libreoffice/Uno.h"

namespace pw::office {

namespace {

// FileName is used only in the error text; url is what the office loads.
css::uno::Reference<css::lang::XComponent> Load(OfficeSession& session, const std::string& FileName,
                                                const rtl::OUString& url, std::string_view call,
                                                const std::vector<css::beans::PropertyValue>& extra) {
    const std::vector<css::beans::PropertyValue> properties = HiddenLoadProperties(extra);
    css::uno::Reference<css::lang::XComponent> component = session.Call(call, [&] {
        // "_blank" asks for a new frame, and 0 passes no search flags.
        return session.desktop()->loadComponentFromURL(url, lo::Ou("_blank"), 0, lo::Properties(properties));
    });
    // CouldNotOpen always throws, so only a non-null component is returned.
    if (!component.is()) CouldNotOpen(FileName);
    return component;
}

}  // namespace

std::vector<css::beans::PropertyValue> HiddenLoadProperties(const std::vector<css::beans::PropertyValue>& extra) {
    // Hidden, MacroExecutionMode and UpdateDocMode always come first. With extra holding one
    // DocumentService entry, the list has four entries, in that order.
    std::vector<css::beans::PropertyValue> properties{
        lo::Property("Hidden", css::uno::Any(true)),
        lo::Property("MacroExecutionMode", css::uno::Any(css::document::MacroExecMode::NEVER_EXECUTE)),
        lo::Property("UpdateDocMode", css::uno::Any(css::document::UpdateDocMode::NO_UPDATE))};
    properties.insert(properties.end(), extra.begin(), extra.end());
    return properties;
}

void CheckOpenable(const std::string& FileName) {
    struct stat status {};
    // stat's errno becomes the Open-step error, for example ENOENT for a missing file.
    if (::stat(FileName.c_str(), &status) != 0) throw word::WordErrFromErrno(word::WordStep::Open, errno, FileName);
    // Any entry that is not a regular file is reported as EISDIR, a directory or a device alike.
    if (!S_ISREG(status.st_mode)) throw word::WordErrFromErrno(word::WordStep::Open, EISDIR, FileName);
}

std::vector<css::beans::PropertyValue> ContentAddress(const std::string& FileName) {
    // absolute resolves a relative FileName against the current working directory before it
    // becomes a URL.
    return {lo::Property("DocumentBaseURL", css::uno::Any(lo::Url(std::filesystem::absolute(FileName))))};
}

void CouldNotOpen(const std::string& FileName) { throw word::CommandFailed("the office could not open " + FileName); }

css::uno::Reference<css::lang::XComponent> LoadHidden(OfficeSession& session, const std::string& FileName,
                                                      std::string_view call,
                                                      const std::vector<css::beans::PropertyValue>& extra) {
    CheckOpenable(FileName);
    // CheckOpenable runs before the remote load, so a missing file raises without a call to the
    // office.
    return Load(session, FileName, lo::Url(std::filesystem::absolute(FileName)), call, extra);
}

std::string ReadToOpen(const std::string& FileName) {
    CheckOpenable(FileName);
    std::ifstream in(FileName, std::ios::binary);
    // Reports the open failure with errno, as the stat check does.
    if (!in) throw word::WordErrFromErrno(word::WordStep::Open, errno, FileName);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Only a read error that sets badbit raises, and it is reported as EIO.
    if (in.bad()) throw word::WordErrFromErrno(word::WordStep::Open, EIO, FileName);
    return bytes;
}

void CloseUnwanted(OfficeSession& session, const css::uno::Reference<css::lang::XComponent>& component,
                   std::string_view call) noexcept {
    // IgnoreErr keeps any failure of the close from leaving this noexcept function.
    IgnoreErr("close an unwanted document", [&] {
        session.Call(call, [&] {
            // close(true) hands ownership of the document to any listener that vetoes the close.
            css::uno::Reference<css::util::XCloseable>(component, css::uno::UNO_QUERY_THROW)->close(true);
        });
    });
}

}  // namespace pw::office
