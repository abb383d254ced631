#include "export/SingleExport.h"

#include "export/AttachmentSaving.h"
#include "export/FileSystem.h"
#include "export/FormatTable.h"
#include "export/IllegalChars.h"
#include "export/OutputChoice.h"
#include "export/ItemHtml.h"
#include "export/ProcessingCommandLine.h"
#include "export/ProcessingStart.h"
#include "export/TemporaryNames.h"
#include "platform/core/Procedure.h"
#include "platform/office/Word.h"
#include "shared/FileModule.h"
#include "shared/FileNames.h"
#include "shared/ReportedRun.h"
#include "shared/Settings.h"

namespace pw {

std::string SaveOutlookItemToWordDocuments(SharedObjects& so, const std::shared_ptr<outlook::Item>& item,
                                           std::int16_t format, bool forward) {
    return RunReported(so, "MSOffice.SaveOutlookItemToWordDocuments", {}, [&](Procedure& proc) -> std::string {
        proc.at(10);
        if (!item) return {};
        proc.at(20);
        const std::string destination = AskForDestination(so, format);
        if (destination.empty()) return {};
        proc.at(30);
        std::string attachmentTempFolder;
        return SaveDocumentFromSpecfiedPath(so, item, destination, format,
                                            {.startProcessing = true, .forward = forward}, attachmentTempFolder);
    });
}

std::string SaveDocumentFromSpecfiedPath(SharedObjects& so, const std::shared_ptr<outlook::Item>& item,
                                         const std::string& destination, std::int16_t format,
                                         const SaveDocumentOptions& options, std::string& attachmentTempFolder) {
    return RunReported(so, "MSOffice.SaveDocumentFromSpecfiedPath", {}, [&](Procedure& proc) -> std::string {
        proc.at(10);
        if (destination.empty()) return {};
        proc.at(20);
        const std::string html = ReplaceinlineImageCIDToFilePath(so, item, "");
        if (html.empty() || !FileSystem(so).FileExists(html)) return {};
        proc.at(30);
        std::string localAttachmentFolder;
        if (format == word::wdFormatPDF && Settings(so).intExportAttachmentsToPDF != 0) {
            // A fresh name, so that no other export's attachments are ever replaced: an existing
            // folder of the name (taken in the meantime) gets a new name instead of being deleted.
            const std::string temp = StripTrailingSlash(TemporaryPath(so));
            const auto base = DrawFreeNumber(so, temp, 1000000, 9999999, {"_Attachments"});
            localAttachmentFolder =
                subSaveAttachmentsToFolder(so, item, temp, std::to_string(base), {.excludeInline = true});
            attachmentTempFolder = localAttachmentFolder;
        }
        proc.at(40);
        if (options.startProcessing) {
            StartProcessing(so,
                            SingleConversionCommandLine(html, destination, format, options.forward,
                                                        localAttachmentFolder, options.replaceReadOnly),
                            {html});
        }
        proc.at(50);
        const auto& settings = Settings(so);
        if (!options.skipAttachments && !options.forward && settings.intSaveAttachments != 0 &&
            !(options.automatic && settings.intExcludeAttachmentsOutputForAuto != 0)) {
            subSaveAttachmentsToFolder(so, item, StripTrailingSlash(GetFolderOfPath(destination)),
                                       GetLastPathElement(destination),
                                       {.excludeInline = settings.intExcludeInlineImages != 0,
                                        .excludeHidden = settings.intExcludeHiddenAttachments != 0,
                                        .replaceExisting = options.replaceAttachmentsFolder});
        }
        return html;
    });
}

std::string GetAttachmentForwardName(SharedObjects& so, const std::shared_ptr<outlook::Item>& item) {
    return RunReported(so, "MSOffice.GetAttachmentForwardName", {}, [&](Procedure& proc) {
        proc.at(10);
        if (!item) throw ObjectNotSet("item");
        std::string name = item->Subject();
        if (!name.empty()) name = RemoveIllegalChars(name);
        proc.at(20);
        if (name.empty()) name = "Attachment" + std::to_string(RandomNumber(so, 100, 999));
        return name;
    });
}

}  // namespace pw
