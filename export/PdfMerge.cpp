#include "export/PdfMerge.h"

#include <cstdint>

#include "export/AttachmentSaving.h"
#include "export/FormatTable.h"
#include "export/IllegalChars.h"
#include "export/JobFile.h"
#include "export/OutputChoice.h"
#include "export/ProcessingCommandLine.h"
#include "export/SingleExport.h"
#include "export/TemporaryNames.h"
#include "platform/core/Deref.h"
#include "platform/core/Procedure.h"
#include "platform/files/PathStyle.h"
#include "shared/ErrorReporter.h"
#include "shared/FileModule.h"
#include "shared/FileNames.h"
#include "shared/FileOI.h"
#include "shared/ProgramLauncher.h"
#include "shared/Settings.h"

namespace pw {

namespace {

constexpr std::int16_t kPdf = 17;

// The final PDF's path without extension, or the empty text when the user cancelled.
std::string ChooseOutput(SharedObjects& so, const std::string& temp, int itemCount, bool forward, bool append,
                         const std::string& pdfPath) {
    if (forward) {
        const std::string prefix = "MergedDocuments" + std::to_string(itemCount) + "_";
        return files::PathJoin(temp, prefix + std::to_string(DrawFreeStem(so, temp, prefix, 100, 999)));
    }
    if (append) return pdfPath.empty() ? OpenFileFromDisk(so, FilterForFormat(kPdf)) : pdfPath;
    return AskForDestination(so, kPdf);
}

// Saves the item for the job and adds its entry; unless forwarding, its attachments go beside the
// output, into the one folder that every item of the merge shares.
void AddItem(SharedObjects& so, JobFile& job, const std::shared_ptr<outlook::Item>& item,
             const std::string& destination, const std::string& output, bool forward, bool automatic) {
    std::string attachmentFolder;
    const std::string html =
        SaveDocumentFromSpecfiedPath(so, item, destination, kPdf, false, false, false, false, true, attachmentFolder);
    // An item Outlook could not save keeps its entry, without source, which the executable skips.
    job.AddConvertFile(kPdf, html, destination, attachmentFolder);
    const auto& settings = Settings(so);
    if (!forward && settings.intSaveAttachments != 0 && !(automatic && settings.intExcludeAttachmentsOutputForAuto != 0)) {
        subSaveAttachmentsToFolder(so, item, StripTrailingSlash(GetFolderOfPath(output)), GetLastPathElement(output),
                                   settings.intExcludeInlineImages != 0, settings.intExcludeHiddenAttachments != 0,
                                   true, false);
    }
}

std::string EntryDestination(const std::string& temp, const std::string& name) {
    return files::PathJoin(temp, StripTrailingSlash(RemoveIllegalChars(name)));
}

}  // namespace

std::string MergeItemsInOnePDF(SharedObjects& so, const MergeItems& items, bool forward, bool append,
                               const std::string& pdfPath, bool automatic,
                               const std::function<void(const std::string&)>& beforeStart) {
    Procedure proc("Main.MergeItemsInOnePDF");
    try {
        proc.at(10);
        const auto* selection = std::get_if<std::shared_ptr<outlook::Selection>>(&items);
        const int count = selection ? Deref(*selection).Count() : 1;
        const std::string temp = StripTrailingSlash(TemporaryPath(so));
        proc.at(20);
        const std::string output =
            RemoveFormatExtension(ChooseOutput(so, temp, count, forward, append, pdfPath), kPdf);
        if (output.empty()) return {};
        // Nothing to merge: no job, so that a PDF to append to is not handed over for nothing.
        if (count == 0) return {};

        proc.at(30);
        JobFile job(so);
        const std::string stem = "Documents_" + std::to_string(DrawFreeStem(so, temp, "Documents_", 1000, 9999));
        if (selection) {
            for (int i = 1; i <= count; ++i) {
                proc.at(40);
                so.forms.DoEvents();
                // Outlook quit during the yield: the add-in's objects are gone, and so is the merge.
                if (!so.objOutlookApp) return {};
                proc.at(50);
                AddItem(so, job, (*selection)->Item(i), EntryDestination(temp, stem + std::to_string(i)), output,
                        forward, automatic);
            }
        } else {
            proc.at(60);
            AddItem(so, job, std::get<std::shared_ptr<outlook::Item>>(items), EntryDestination(temp, stem), output,
                    forward, automatic);
        }

        proc.at(70);
        const std::string jobFile = job.Save(output);
        if (beforeStart) beforeStart(jobFile);
        proc.at(80);
        return RunApp(so, kProcessingProgram, MergeJobCommandLine(jobFile, forward, append), "") ? jobFile
                                                                                                   : std::string();
    } catch (...) {
        ReportError(so, CaughtErr(), proc);
        return {};
    }
}

}  // namespace pw
