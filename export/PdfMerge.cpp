#include "export/PdfMerge.h"

#include <cstdint>
#include <string>
#include <vector>

#include "export/AttachmentSaving.h"
#include "export/FileOI.h"
#include "export/FormatTable.h"
#include "export/IllegalChars.h"
#include "export/JobFile.h"
#include "export/OutputChoice.h"
#include "export/ProcessingCommandLine.h"
#include "export/ProcessingStart.h"
#include "export/SingleExport.h"
#include "export/TemporaryNames.h"
#include "platform/core/Deref.h"
#include "platform/core/IgnoreErr.h"
#include "platform/core/Procedure.h"
#include "platform/files/PathStyle.h"
#include "platform/office/Word.h"
#include "shared/FileModule.h"
#include "shared/FileNames.h"
#include "shared/ReportedRun.h"
#include "shared/Settings.h"

namespace pw {

namespace {


// The final PDF's path without extension, or the empty text when the user cancelled.
std::string ChooseOutput(SharedObjects& so, const std::string& temp, int itemCount, const PdfMergeOptions& options) {
    if (options.forward) {
        const std::string prefix = "MergedDocuments" + std::to_string(itemCount) + "_";
        return files::PathJoin(temp, prefix + std::to_string(DrawFreeStem(so, temp, prefix, 100, 999)));
    }
    if (options.append) {
        return options.pdfPath.empty() ? OpenFileFromDisk(so, FilterForFormat(word::wdFormatPDF)) : options.pdfPath;
    }
    return AskForDestination(so, word::wdFormatPDF);
}

// Saves the item for the job and adds its entry, with the item's subject, by which a merge that fails
// names it; its page is noted among what the run is handed. Unless forwarding, its attachments go
// beside the output, into the one folder that every item of the merge shares.
void AddItem(SharedObjects& so, JobFile& job, std::vector<std::string>& handed,
             const std::shared_ptr<outlook::Item>& item, const std::string& destination, const std::string& output,
             const PdfMergeOptions& options) {
    std::string attachmentFolder;
    const std::string html =
        SaveDocumentFromSpecfiedPath(so, item, destination, word::wdFormatPDF, {.skipAttachments = true},
                                     attachmentFolder);
    // Only a report reads the subject: an entry without one is named by its document.
    const auto subject = IgnoreErr("the item's subject", [&] { return Deref(item).Subject(); });
    // An item Outlook could not save keeps its entry, without source, which the executable skips.
    job.AddConvertFile(word::wdFormatPDF, html, destination, attachmentFolder, subject);
    if (!html.empty()) handed.push_back(html);
    const auto& settings = Settings(so);
    if (!options.forward && settings.intSaveAttachments != 0 &&
        !(options.automatic && settings.intExcludeAttachmentsOutputForAuto != 0)) {
        subSaveAttachmentsToFolder(so, item, StripTrailingSlash(GetFolderOfPath(output)), GetLastPathElement(output),
                                   AttachmentOptionsFromSettings(settings, {.useAsIs = true}));
    }
}

std::string EntryDestination(const std::string& temp, const std::string& name) {
    return files::PathJoin(temp, StripTrailingSlash(RemoveIllegalChars(name)));
}

}  // namespace

std::string MergeItemsInOnePDF(SharedObjects& so, const MergeItems& items, const PdfMergeOptions& options) {
    return RunReported(so, "Main.MergeItemsInOnePDF", {}, [&](Procedure& proc) -> std::string {
        proc.at(10);
        const auto* selection = std::get_if<std::shared_ptr<outlook::Selection>>(&items);
        const int count = selection ? Deref(*selection).Count() : 1;
        const std::string temp = StripTrailingSlash(TemporaryPath(so));
        proc.at(20);
        const std::string output =
            RemoveFormatExtension(ChooseOutput(so, temp, count, options), word::wdFormatPDF);
        if (output.empty()) return {};
        // Nothing to merge: no job, so that a PDF to append to is not handed over for nothing.
        if (count == 0) return {};

        proc.at(30);
        JobFile job(so);
        // The job file first, then the items' pages: the run's once it starts.
        std::vector<std::string> handed{std::string()};
        const std::string stem = "Documents_" + std::to_string(DrawFreeStem(so, temp, "Documents_", 1000, 9999));
        if (selection) {
            for (int i = 1; i <= count; ++i) {
                proc.at(40);
                so.forms.DoEvents();
                // Outlook quit during the yield: the add-in's objects are gone, and so is the merge.
                if (!so.objOutlookApp) return {};
                proc.at(50);
                AddItem(so, job, handed, (*selection)->Item(i), EntryDestination(temp, stem + std::to_string(i)),
                        output, options);
            }
        } else {
            proc.at(60);
            AddItem(so, job, handed, std::get<std::shared_ptr<outlook::Item>>(items), EntryDestination(temp, stem),
                    output, options);
        }

        proc.at(70);
        const std::string jobFile = job.Save(output);
        if (options.beforeStart) options.beforeStart(jobFile);
        proc.at(80);
        handed.front() = jobFile;
        return StartProcessing(so, MergeJobCommandLine(jobFile, options.forward, options.append), handed).started
                   ? jobFile
                   : std::string();
    });
}

}  // namespace pw
