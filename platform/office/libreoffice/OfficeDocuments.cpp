#include "platform/office/libreoffice/OfficeDocuments.h"

#include <filesystem>

#include "platform/core/AsciiText.h"
#include "platform/core/StepTimes.h"
#include "platform/office/ImportedPage.h"
#include "platform/office/WordErrors.h"
#include "platform/office/libreoffice/HiddenLoad.h"
#include "platform/office/libreoffice/OfficeDocument.h"
#include "platform/office/libreoffice/OfficeSession.h"
#include "platform/office/libreoffice/OfficeSteps.h"
#include "platform/office/libreoffice/Uno.h"

namespace pw::office {

namespace {
namespace fs = std::filesystem;

constexpr const char* kCall = "Documents.Open";

bool IsHtml(const fs::path& file) {
    const std::string extension = LowerAscii(file.extension().string());
    return extension == ".htm" || extension == ".html";
}

// Loaded in one step inside the office, which also drops the pictures from outside the page's folder.
OpenedDocument Load(OfficeSession& session, const std::string& FileName, const rtl::OUString& url,
                    const std::vector<css::beans::PropertyValue>& extra, const std::optional<std::string>& content) {
    OpenedDocument opened = OpenInOffice(session, kCall, url, HiddenLoadProperties(extra), content, FileName);
    if (!opened.component.is()) CouldNotOpen(FileName);
    return opened;
}

// A page is read as prepared for import, whatever its name; left to itself the office would open it
// as a web page, which has no word-processor exports. The office tells a page by its content too.
std::pair<OpenedDocument, bool> LoadDocument(OfficeSession& session, const std::string& FileName) {
    if (!IsHtml(FileName)) {
        CheckOpenable(FileName);
        OpenedDocument opened = Load(session, FileName, lo::Url(fs::absolute(FileName)), {}, std::nullopt);
        if (opened.filter.find("HTML") == std::string::npos) return {std::move(opened), false};
        CloseUnwanted(session, opened.component, kCall);
    }
    std::string page;
    {
        StepTimes::Span timed(session.options().stepTimes.get(), "prepare page");
        page = PrepareImportedPage(ReadToOpen(FileName), FileName);
    }
    std::vector<css::beans::PropertyValue> extra = ContentAddress(FileName);
    extra.push_back(lo::Property("FilterName", css::uno::Any(lo::Ou("HTML (StarWriter)"))));
    return {Load(session, FileName, lo::Ou("private:stream"), extra, page), true};
}
}  // namespace

std::shared_ptr<word::Document> OfficeDocuments::Open(const std::string& FileName) {
    std::shared_ptr<OfficeSession> session = session_->Get();
    auto [opened, page] = LoadDocument(*session, FileName);
    if (!opened.text) {
        CloseUnwanted(*session, opened.component, kCall);
        throw word::CommandFailed(FileName + " is not a text document");
    }
    return std::make_shared<OfficeDocument>(session, opened.component, page, std::move(opened.pictures));
}

}  // namespace pw::office
