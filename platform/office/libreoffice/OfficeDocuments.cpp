#include "platform/office/libreoffice/OfficeDocuments.h"

#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/text/XTextDocument.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/office/WordErrors.h"
#include "platform/office/libreoffice/GraphicObjects.h"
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

std::vector<css::beans::PropertyValue> LoadProperties(const fs::path& file) {
    // Left to itself the office opens HTML as a web page, which has no word-processor exports.
    if (IsHtml(file)) return {lo::Property("FilterName", css::uno::Any(lo::Ou("HTML (StarWriter)")))};
    return {};
}
}  // namespace

std::shared_ptr<word::Document> OfficeDocuments::Open(const std::string& FileName) {
    std::shared_ptr<OfficeSession> session = session_->Get();
    css::uno::Reference<css::lang::XComponent> component =
        LoadHidden(*session, FileName, "Documents.Open", LoadProperties(FileName));
    if (!css::uno::Reference<css::text::XTextDocument>(component, css::uno::UNO_QUERY).is()) {
        CloseUnwanted(*session, component, "Documents.Open");
        throw word::CommandFailed(FileName + " is not a text document");
    }
    auto document = std::make_shared<OfficeDocument>(session, component);
    session->Call("Documents.Open", [&] { DropRemotePictures(component); });
    return document;
}

}  // namespace pw::office
