#include "processing/JobProcessing.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Deref.h"
#include "platform/core/IgnoreErr.h"
#include "platform/core/Procedure.h"
#include "platform/core/ToInt16.h"
#include "platform/xml/DOMDocument.h"
#include "processing/AttachmentMergers.h"
#include "processing/AttachmentsToPdf.h"
#include "processing/MailComposition.h"
#include "processing/MergerCommandLine.h"
#include "processing/OutlookAlertForm.h"
#include "processing/RunOutcome.h"
#include "processing/SinglePdfTurn.h"
#include "processing/TemporaryFiles.h"
#include "processing/WordConversion.h"
#include "shared/ErrorReporter.h"
#include "shared/LockToken.h"
#include "shared/ProgramLauncher.h"
#include "shared/ReportedRun.h"
#include "shared/Settings.h"
#include "shared/SpacePlaceholder.h"
#include "shared/JobFileText.h"
#include "shared/XmlDocument.h"

namespace pw {

namespace {

constexpr const char* kConvertingMessage =
    "Your request for document processing is currently undergoing. Please wait...";
constexpr const char* kMergingMessage = "Merging all documents. Please wait...";
// The merge notice's bar stands nearly full while it waits.
constexpr int kMergeBarMax = 100;
constexpr int kMergeBarValue = 98;

Err LoadFailure(const xml::DOMDocument& dom, const std::string& jobFile) {
    const auto error = dom.parseError();
    return Err(error.errorCode, "The job file " + jobFile + " could not be read: " + error.reason,
               "MSXML2.DOMDocument");
}

// A fresh notice, loaded, its bar ranging over `max`.
OutlookAlertForm& LoadNotice(ProcessRun& run, int max) {
    run.fOutlookAlert = std::make_shared<OutlookAlertForm>(run);
    auto& notice = *run.fOutlookAlert;
    notice.Load();
    auto& bar = notice.control("pb");
    bar.Max = max;
    bar.Min = 0;
    bar.Visible = true;
    return notice;
}

void UnloadNotice(ProcessRun& run) {
    if (!run.fOutlookAlert) return;
    run.fOutlookAlert->Unload();
    run.fOutlookAlert.reset();
}

// Gives the outputs a moment before the merger reads them: the notice stands at 98 of 100 until its
// own timer closes it after five seconds, or until Cancel hides it.
void WaitForMerger(ProcessRun& run) {
    auto& notice = LoadNotice(run, kMergeBarMax);
    notice.control("lblMessage").Caption = kMergingMessage;
    notice.control("pb").Value = kMergeBarValue;
    notice.timer("timerWaitForSheafBinder").SetEnabled(true);
    notice.Refresh();
    notice.Show(forms::ShowMode::Modal);
}

// One "ConvertFile" entry as the add-in wrote it: its format, or the error reading it gave.
struct JobEntry {
    std::variant<std::int16_t, Err> format;
    std::string source;
    std::string destination;
    std::string attachmentFolder;
    // The item's subject, after the four values where the add-in writes it for a merge.
    std::optional<std::string> subject;
};

// What one job asks for: from its command line, and the merged PDF from the job file.
struct JobKind {
    const std::string& jobFile;
    JobFlags flags;
    std::string mergedPdf;  // with `merge`: where the outputs are merged into; empty for nowhere
};

// The entries in their order. An entry whose format cannot be read keeps that error and nothing
// else: the rest of it is not read.
std::vector<JobEntry> ReadJobEntries(xml::DOMDocument& dom) {
    const auto nodes = dom.getElementsByTagName("ConvertFile");
    const int count = Deref(nodes).length();
    std::vector<JobEntry> entries;
    entries.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const auto children = Deref(nodes->item(i)).childNodes();
        JobEntry& entry = entries.emplace_back();
        try {
            entry.format = ToInt16(JobText(Deref(children).item(0)));
        } catch (...) {
            entry.format = CaughtErr();
            continue;
        }
        auto childText = [&](int position) {
            return IgnoreErr("entry value", [&] { return JobText(children->item(position)); }).value_or("");
        };
        entry.source = childText(1);
        entry.destination = childText(2);
        entry.attachmentFolder = childText(3);
        if (children->length() > 4) entry.subject = childText(4);
    }
    return entries;
}

// Converts the entry (numbered from 0) and does with the output what the job asks for besides
// merging it: its attachments converted after it, or the output attached to the forwarded mail. The
// output, or the empty text when the entry gave none.
std::string ConvertEntry(ProcessRun& run, Procedure& proc, const JobEntry& entry, int index, const JobKind& job) {
    SharedObjects& so = run.so;
    proc.at(80);
    if (const Err* unreadable = std::get_if<Err>(&entry.format)) {
        // One unreadable entry does not cost the others their conversion.
        ReportError(so, *unreadable, proc);
        return {};
    }
    const std::int16_t format = std::get<std::int16_t>(entry.format);
    if (!entry.attachmentFolder.empty()) run.runTemporaries.push_back(entry.attachmentFolder);

    proc.at(90);
    if (!Fso(so).FileExists(entry.source) || entry.destination.empty()) {
        NoteFailure(so, "Nothing was converted for entry " + std::to_string(index + 1) + " of " + job.jobFile +
                            (entry.destination.empty() ? ": it names no destination." : ": its source is missing."));
        return {};
    }
    proc.at(100);
    std::string destination = entry.destination;
    const std::string output = ConvertRTF2WordDocuments(run, entry.source, destination, format, false);
    if (output.empty()) NoteFailedConversion(so, entry.destination, format);
    proc.at(110);
    if (!job.flags.forward)
        AttachmentsToPDF(run, output, entry.attachmentFolder, format, job.flags.merge ? job.mergedPdf : "");
    proc.at(120);
    if (job.flags.forward && !job.flags.merge) AttachFileToMail(run, output);
    return output;
}

// Starts the merger on the items' documents once the notice's wait and this run's attachment
// mergers are over, an append to a growing PDF in its turn, and waits for it.
void HandToMerger(ProcessRun& run, Procedure& proc, const JobKind& job, const std::vector<MergedItem>& items,
                  std::optional<SinglePdfTurn>& turn) {
    std::string mergeList;
    for (const MergedItem& item : items) mergeList += (mergeList.empty() ? "" : "\r\n") + item.document;
    SharedObjects& so = run.so;
    WaitForMerger(run);
    proc.at(160);
    // The attachment mergers of this run may still be extending the item documents.
    WaitForAttachmentMergers(run);
    const std::string arguments = JobMergerArguments(mergeList, job.mergedPdf, job.flags.forward,
                                                     job.flags.addToExisting, Deref(so.objSettings).intAppendPDFOption);
    proc.at(165);
    if (turn) turn->ClaimIfMissing();
    if (turn && turn->Held()) {
        // An append to a growing PDF goes after the items that arrived before it, and lets the ones
        // behind it go only once its pages are in. A merger that hangs does not hold the queue for
        // good: the target's lock still keeps the writes apart.
        turn->AwaitTurn();
        // No hand-over ahead is under way any more, the PDF's first conversion included: a token
        // still standing was left by a run that ended without removing it (one that was killed), and
        // would hold the merger back for good.
        IgnoreErr("remove a token left standing", [&] {
            if (const auto token = FindLockToken(job.mergedPdf)) Fso(so).DeleteFile(token->string(), true);
        });
    }
    // Waited for, so that a merge that was not written (a full disk, a merger killed) is reported
    // with the items it lost instead of passing unseen.
    const std::vector<int> mergers =
        Deref(run.startedPrograms).StartedDuring([&] { RunApp(so, kMerger, arguments, ""); });
    proc.at(166);
    for (const int merger : mergers) WaitForJobMerger(run, merger, job.mergedPdf, items);
}

}  // namespace

void ProcessXML(ProcessRun& run, const std::string& jobFile, const JobFlags& flags) {
    SharedObjects& so = run.so;
    std::shared_ptr<xml::DOMDocument> dom;
    // Claimed at once, so that the ticket of an append to a growing PDF stands for this process.
    std::optional<SinglePdfTurn> turn;
    if (flags.merge && flags.addToExisting) turn.emplace(run, jobFile);
    RunReported(so, "Main.ProcessXML", [&](Procedure& proc) {
        proc.at(5);
        // An append to a growing PDF converts only while few items ahead of it are still under way:
        // a burst of mail does not start an office for every item at once.
        if (turn) turn->AwaitConversion();
        proc.at(10);
        dom = CreateXMLDocument(so);
        Deref(dom).put_async(false);
        proc.at(20);
        if (!dom->load(jobFile)) throw LoadFailure(*dom, jobFile);

        proc.at(30);
        JobKind job{jobFile, flags, {}};
        if (flags.merge) {
            job.mergedPdf = JobText(dom->selectSingleNode("//PDFFilePath"));
            if (!job.mergedPdf.empty()) job.mergedPdf += ".pdf";
        }

        proc.at(40);
        const std::vector<JobEntry> entries = ReadJobEntries(*dom);
        const int count = static_cast<int>(entries.size());
        if (count > 0) {
            proc.at(50);
            LoadNotice(run, count).Show(forms::ShowMode::Modeless);

            std::vector<MergedItem> merged;
            for (int i = 0; i < count; ++i) {
                proc.at(60);
                // Lets the notice paint and its Cancel act; a conversion under way is finished.
                so.forms.DoEvents();
                if (run.gblnCancel) break;

                proc.at(70);
                auto& notice = Deref(run.fOutlookAlert);
                notice.control("pb").Value = i;
                notice.control("lblMessage").Caption = kConvertingMessage;
                notice.Refresh();

                const JobEntry& entry = entries[static_cast<std::size_t>(i)];
                std::string output;
                {
                    StepTimes::Span timed(run.stepTimes.get(), "item");
                    output = ConvertEntry(run, proc, entry, i, job);
                }
                proc.at(130);
                // An entry that produced nothing has nothing for the merger to read.
                if (flags.merge && !output.empty()) merged.push_back({output, entry.subject});
            }

            proc.at(140);
            UnloadNotice(run);

            proc.at(150);
            // No merger for an empty list: in append mode it could rewrite the user's PDF for nothing.
            if (flags.merge && !job.mergedPdf.empty() && !merged.empty()) HandToMerger(run, proc, job, merged, turn);

            proc.at(170);
            if (!flags.merge && flags.forward) DisplayMail(run);
        }
    });
    // The job file goes whatever happened above: left behind it would only be found by no one. A job
    // file given by hand, outside the temporary folder, stays.
    dom.reset();
    IgnoreErr("delete the job file", [&] {
        if (LiesInTemporaryFolder(so, jobFile)) Fso(so).DeleteFile(jobFile, false);
    });
}

}  // namespace pw
