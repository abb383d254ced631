#include "processing/MailComposition.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Deref.h"
#include "platform/core/Split.h"
#include "platform/core/Procedure.h"
#include "platform/office/Word.h"
#include "processing/AttachmentMergers.h"
#include "processing/TemporaryFiles.h"
#include "shared/OutlookAccess.h"
#include "shared/ReportedRun.h"
#include "shared/Settings.h"

namespace pw {

namespace {

// The files directly inside the folder, by name: the order in which the platform's file system
// lists them, so that a mail carries them in a predictable order.
std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file()) files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

void AttachFileToMail(ProcessRun& run, const std::string& path) {
    SharedObjects& so = run.so;
    RunReported(so, "Main.AttachFileToMail", [&](Procedure& proc) {
        proc.at(10);
        if (!so.objOutlookApp) StartOutlook(so, outlook::olFolderInbox);
        proc.at(20);
        if (!run.gMailItem) {
            auto item = Deref(so.objOutlookApp).CreateItem(outlook::olMailItem);
            run.gMailItem = std::dynamic_pointer_cast<outlook::MailItem>(item);
            if (!run.gMailItem) throw Err(errnum::TypeMismatch, "Type mismatch", "Outlook.Application");
        }
        proc.at(30);
        if (Fso(so).FileExists(path)) {
            proc.at(40);
            Deref(run.gMailItem->Attachments()).Add(path);
            run.attachedToMail.push_back(path);
        } else if (Fso(so).FolderExists(path)) {
            proc.at(50);
            const auto attachments = run.gMailItem->Attachments();
            for (const auto& file : FilesIn(path)) Deref(attachments).Add(file);
            proc.at(60);
            run.attachedToMail.push_back(path);
        }
    });
}

void DisplayMail(ProcessRun& run) {
    if (!run.gMailItem) return;
    run.gMailItem->Display(false);
    // The mail holds the bytes now: the files it was made from can go.
    for (const std::string& path : std::exchange(run.attachedToMail, {})) DeleteFromTemporaryFolder(run.so, path);
}

void AttachMultipleFilesToMail(ProcessRun& run, const std::string& list) {
    RunReported(run.so, "Main.AttachMultipleFilesToMail", [&](Procedure& proc) {
        proc.at(10);
        for (const auto& path : Split(list, "\r\n")) {
            proc.at(20);
            run.so.forms.DoEvents();
            proc.at(30);
            AttachFileToMail(run, path);
        }
    });
}

void AttachPDFsToMail(ProcessRun& run, const std::string& output, const std::string& attachmentPdfs,
                      std::int32_t format, bool display) {
    SharedObjects& so = run.so;
    RunReported(so, "Main.AttachPDFsToMail", [&](Procedure& proc) {
        proc.at(10);
        if (!so.objSettings) throw ObjectNotSet("objSettings");
        const auto& settings = *so.objSettings;
        // A merger run for the attachments carries the forward flag: the mail is its to compose.
        if (format == word::wdFormatPDF && settings.intExportAttachmentsToPDF != 0 && settings.intAttachmentsPDF != 0 &&
            settings.intExcludeAttachmentPDFs != 1 && AttachmentMergerStarted(run, output))
            return;
        proc.at(20);
        if (!attachmentPdfs.empty() && settings.intExcludeAttachmentPDFs == 0) AttachMultipleFilesToMail(run, attachmentPdfs);
        proc.at(30);
        AttachFileToMail(run, output);
        proc.at(40);
        if (display) DisplayMail(run);
    });
}

}  // namespace pw
