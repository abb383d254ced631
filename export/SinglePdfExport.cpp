#include "export/SinglePdfExport.h"

#include <filesystem>
#include <optional>
#include <vector>

#include "export/AttachmentSaving.h"
#include "export/FileSystem.h"
#include "export/FormatTable.h"
#include "export/PdfMerge.h"
#include "export/ProcessingCommandLine.h"
#include "export/ProcessingStart.h"
#include "export/SingleExport.h"
#include "platform/core/IgnoreErr.h"
#include "platform/files/NameIgnoringCase.h"
#include "platform/files/PathStyle.h"
#include "platform/office/Word.h"
#include "shared/DocumentFormats.h"
#include "shared/FileModule.h"
#include "shared/FileNames.h"
#include "shared/LockToken.h"
#include "shared/ProgramLauncher.h"
#include "shared/Settings.h"
#include "shared/SinglePdfQueue.h"

namespace pw {

namespace {

constexpr std::string_view kPdfExtension = kDocumentFormats[kPdfFormatIndex].extension;

// Deletes the lock token unless the hand-over it guards went through.
class TokenGuard {
public:
    TokenGuard(SharedObjects& so, std::string token) : so_(so), token_(std::move(token)) {}
    ~TokenGuard() {
        if (!token_.empty()) IgnoreErr("delete the lock token", [&] { FileSystem(so_).DeleteFile(token_, true); });
    }
    TokenGuard(const TokenGuard&) = delete;
    TokenGuard& operator=(const TokenGuard&) = delete;
    void HandedOver() { token_.clear(); }

private:
    SharedObjects& so_;
    std::string token_;
};

// Beside the PDF, into the one attachments folder its items share, as the appends save theirs: a
// PDF started again keeps the attachments its earlier items left there.
void SaveAttachmentsBesidePdf(SharedObjects& so, const std::shared_ptr<outlook::Item>& item,
                              const std::string& base) {
    const auto& settings = Settings(so);
    if (settings.intSaveAttachments == 0 || settings.intExcludeAttachmentsOutputForAuto != 0) return;
    subSaveAttachmentsToFolder(so, item, StripTrailingSlash(GetFolderOfPath(base)), GetLastPathElement(base),
                               {.excludeInline = settings.intExcludeInlineImages != 0,
                                .excludeHidden = settings.intExcludeHiddenAttachments != 0,
                                .useAsIs = true});
}

// The queued hand-over goes with the executable started on it: a run killed before it claims its
// place holds the PDF no longer than it lives.
void HandOver(const std::optional<std::filesystem::path>& ticket, const std::vector<int>& started) {
    if (!ticket || started.empty()) return;
    IgnoreErr("hand the place over", [&] { SinglePdfQueue::HandOver(*ticket, started.front()); });
}

void ConvertFirstItem(SharedObjects& so, const std::shared_ptr<outlook::Item>& item, const std::string& pdf) {
    const std::string base = pdf.substr(0, pdf.size() - kPdfExtension.size());
    const std::string token = LockTokenPath(pdf);
    // SaveFile has told the user why the token could not be written: without it a second item
    // could start the PDF anew, so this one is not handed over.
    if (SaveFile(so, token, std::string(kLockTokenContent)).empty()) return;
    TokenGuard guard(so, token);

    std::string attachmentTempFolder;
    const std::string html =
        SaveDocumentFromSpecfiedPath(so, item, base, word::wdFormatPDF, {.automatic = true, .skipAttachments = true},
                                     attachmentTempFolder);
    if (html.empty()) return;
    // Its place comes before the executable starts, so no later append can go first.
    const auto ticket = IgnoreErr("queue the conversion", [&] {
        return SinglePdfQueue::InTemporaryFolder(so).Enqueue(pdf, html);
    });
    const ProcessingStart start = StartProcessing(
        so, SingleConversionCommandLine(html, base, word::wdFormatPDF, false, attachmentTempFolder), {html});
    if (!start.started) {
        if (ticket) SinglePdfQueue::Remove(*ticket);
        return;
    }
    HandOver(ticket, start.processes);
    guard.HandedOver();
    SaveAttachmentsBesidePdf(so, item, base);
}

void AppendItem(SharedObjects& so, const std::shared_ptr<outlook::Item>& item, const std::string& pdf) {
    // Its place is taken before the executable starts, keyed by the job file it starts on.
    std::optional<std::filesystem::path> ticket;
    const auto takePlace = [&](const std::string& jobFile) {
        ticket = IgnoreErr("queue the append",
                           [&] { return SinglePdfQueue::InTemporaryFolder(so).Enqueue(pdf, jobFile); });
    };
    std::string job;
    const std::vector<int> processes = StartedDuring(so, [&] {
        job = MergeItemsInOnePDF(so, MergeItems(item),
                                 {.append = true, .pdfPath = pdf, .automatic = true, .beforeStart = takePlace});
    });
    if (job.empty()) {
        if (ticket) SinglePdfQueue::Remove(*ticket);
        return;
    }
    HandOver(ticket, processes);
}

}  // namespace

std::string SinglePdfPath(const cMonitoredFolder& record) {
    const std::string name = StripFileNameChars(RemoveFormatExtension(record.strSinglePDFName, word::wdFormatPDF));
    if (name.empty()) return {};
    return files::PathJoin(StripTrailingSlash(record.strDestinationFolder), name) + std::string(kPdfExtension);
}

void ExportToSinglePdf(SharedObjects& so, const std::shared_ptr<outlook::Item>& item, const cMonitoredFolder& record) {
    const std::string pdf = SinglePdfPath(record);
    if (pdf.empty()) return;
    const bool started = files::FindIgnoringCase(pdf) || FindLockToken(pdf) ||
                         SinglePdfQueue::InTemporaryFolder(so).UnderWay(pdf);
    if (started) AppendItem(so, item, pdf);
    else ConvertFirstItem(so, item, pdf);
}

}  // namespace pw
