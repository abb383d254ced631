#include "platform/office/libreoffice/OfficeDocuments.h"

#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/text/XTextDocument.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/core/IgnoreErr.h"
#include "platform/office/ImportedPage.h"
#include "platform/office/PictureScope.h"
#include "platform/office/WordErrors.h"
#include "platform/office/libreoffice/HiddenLoad.h"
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

// Whether the office read the document as a web page, which it also tells by its content.
bool ReadAsPage(OfficeSession& session, const css::uno::Reference<css::lang::XComponent>& component) {
    return session.Call("Documents.Open", [&] {
        css::uno::Reference<css::frame::XModel> model(component, css::uno::UNO_QUERY);
        if (!model.is()) return false;
        for (const css::beans::PropertyValue& argument : model->getArgs()) {
            rtl::OUString filter;
            if (argument.Name == "FilterName" && (argument.Value >>= filter)) return filter.indexOf("HTML") >= 0;
        }
        return false;
    });
}

struct Loaded {
    css::uno::Reference<css::lang::XComponent> component;
    bool page = false;
};

// A page is read as prepared for import, whatever its name; left to itself the office would open it
// as a web page, which has no word-processor exports.
Loaded LoadDocument(OfficeSession& session, const std::string& FileName) {
    if (!IsHtml(FileName)) {
        css::uno::Reference<css::lang::XComponent> component = LoadHidden(session, FileName, "Documents.Open", {});
        if (!ReadAsPage(session, component)) return {component, false};
        CloseUnwanted(session, component, "Documents.Open");
    }
    const std::string page = PrepareImportedPage(ReadToOpen(FileName), FileName);
    return {LoadHiddenContent(session, FileName, page, "Documents.Open",
                              {lo::Property("FilterName", css::uno::Any(lo::Ou("HTML (StarWriter)")))}),
            true};
}
}  // namespace

std::shared_ptr<word::Document> OfficeDocuments::Open(const std::string& FileName) {
    std::shared_ptr<OfficeSession> session = session_->Get();
    const auto [component, page] = LoadDocument(*session, FileName);
    if (!css::uno::Reference<css::text::XTextDocument>(component, css::uno::UNO_QUERY).is()) {
        CloseUnwanted(*session, component, "Documents.Open");
        throw word::CommandFailed(FileName + " is not a text document");
    }
    auto document = std::make_shared<OfficeDocument>(session, component, page);
    const PictureScope scope(FileName);
    document->DropOutsidePictures(scope);
    // Only the look of the last page depends on it: a document the office will not change there still prints.
    if (page) IgnoreErr("hide the paragraph after the last table", [&] { document->HideParagraphAfterLastTable(); });
    return document;
}

}  // namespace pw::office
