#include "export/AutomaticExport.h"

#include "export/DocumentNaming.h"
#include "export/FileSystem.h"
#include "export/FormatTable.h"
#include "export/OutputNames.h"
#include "export/SingleExport.h"
#include "export/SinglePdfExport.h"
#include "platform/core/Deref.h"
#include "platform/core/IgnoreErr.h"
#include "platform/core/Procedure.h"
#include "platform/core/Unicode.h"
#include "platform/files/PathStyle.h"
#include "shared/DocumentFormats.h"
#include "shared/FileNames.h"
#include "shared/OutlookAccess.h"
#include "shared/ProgramLauncher.h"
#include "shared/ReportedRun.h"
#include "shared/Settings.h"

namespace pw {

namespace {

void ExportOnItsOwn(SharedObjects& so, const std::shared_ptr<outlook::Item>& item, const cMonitoredFolder& record,
                    Procedure& proc) {
    proc.at(60);
    std::string name = GetDocumentName(so, item, record);
    // A name that could not be made: the cleaner's form for an empty name, never a bare extension.
    if (name.empty()) name = CleanFileName(RandomSource(so), "");
    const std::int16_t format = GetWordFormatFromIndex(record.intDocumentFormat);
    const std::string extension = GetExtensionForFormat(format);
    const bool overwrite = record.blnOverwrite != 0;
    proc.at(70);
    // With overwrite on, the old document stays until the executable has written the new one over it.
    const std::string base = ChooseAutomaticOutput(
        so, files::PathJoin(StripTrailingSlash(record.strDestinationFolder), name), extension, overwrite);
    // The user's setting asks for the document there to go, read-only or not.
    const bool replaces = overwrite && FileSystem(so).FileExists(base + extension);
    proc.at(80);
    std::string attachmentTempFolder;
    std::string html;
    const std::vector<int> started = StartedDuring(so, [&] {
        html = SaveDocumentFromSpecfiedPath(so, item, base, format,
                                            {.startProcessing = true,
                                             .replaceAttachmentsFolder = overwrite,
                                             .automatic = true,
                                             .replaceReadOnly = replaces},
                                            attachmentTempFolder);
    });
    // The name is held while its executable runs, and no longer: a conversion that fails frees it.
    if (!started.empty()) OutputHandedTo(so, base + extension, started.front());
    else if (html.empty()) ForgetOutput(so, base + extension);
}

}  // namespace

std::shared_ptr<cMonitoredFolder> GoverningRecord(SharedObjects& so, const std::string& folderPath) {
    if (folderPath.empty()) return nullptr;
    const auto list = Settings(so).objMonitoredFolders;
    if (!list) return nullptr;
    if (auto record = list->dicList.Item(folderPath)) return record;
    for (const auto& record : list->dicList.Items()) {
        if (!record->blnMailbox) continue;
        const auto inbox = GetFolderFromPath(so, record->strFolderPath);
        if (!inbox) continue;
        const auto inboxPath = IgnoreErr("mailbox folder path", [&] { return inbox->FolderPath(); }).value_or("");
        if (TextEqual(inboxPath, folderPath)) return record;
    }
    return nullptr;
}

void ProcessItemToDocument(SharedObjects& so, const std::shared_ptr<outlook::Item>& item) {
    RunReported(so, "mMain.ProcessItemToDocument", [&](Procedure& proc) {
        proc.at(10);
        if (!item) return;
        const std::string folderPath =
            IgnoreErr("item's folder", [&] { return Deref(item->Parent()).FolderPath(); }).value_or("");
        proc.at(20);
        const auto governing = GoverningRecord(so, folderPath);
        if (!governing) return;
        // The record as it is now: the list may change while the export yields.
        const cMonitoredFolder record = *governing;
        proc.at(30);
        if (record.intDocumentFormat == kPdfFormatIndex && record.blnSinglePDF != 0) {
            ExportToSinglePdf(so, item, record);
            return;
        }
        ExportOnItsOwn(so, item, record, proc);
    });
}

}  // namespace pw
