#include "export/CommandEntryPoints.h"

#include <optional>
#include <string>

#include "export/BatchExportForm.h"
#include "export/DocumentMerge.h"
#include "export/FileSystem.h"
#include "export/PdfMerge.h"
#include "export/SingleExport.h"
#include "export/TemporaryNames.h"
#include "platform/core/Deref.h"
#include "platform/core/IgnoreErr.h"
#include "platform/core/Procedure.h"
#include "platform/files/PathStyle.h"
#include "platform/forms/Form.h"
#include "platform/office/Word.h"
#include "shared/FileModule.h"
#include "shared/FileNames.h"
#include "shared/ReportedRun.h"

namespace pw {

namespace {

constexpr const char* kForwardFolderEnding = "_Forward";

// Raises when Outlook has no active explorer.
std::shared_ptr<outlook::Selection> ActiveSelection(SharedObjects& so) {
    auto selection = Deref(Deref(so.objOutlookApp).ActiveExplorer()).Selection();
    if (!selection) throw ObjectNotSet("Selection");
    return selection;
}

// An explorer with nothing selected gives no item: the inspector is not asked then.
std::shared_ptr<outlook::Item> CurrentItem(SharedObjects& so) {
    if (IsExplorerActive(so)) {
        return IgnoreErr("first selected item", [&] {
                   const auto selection = ActiveSelection(so);
                   return selection->Count() > 0 ? selection->Item(1) : nullptr;
               }).value_or(nullptr);
    }
    return IgnoreErr("inspector's item", [&] {
               return Deref(Deref(so.objOutlookApp).ActiveInspector()).CurrentItem();
           }).value_or(nullptr);
}

// The destination of a forwarded item: the item's cleaned subject, in a folder of this export's own
// in the temporary folder, so that two forwards of one subject never share a document.
void ConvertAndForward(SharedObjects& so, const std::shared_ptr<outlook::Item>& item, std::int16_t format) {
    const std::string name = GetAttachmentForwardName(so, item);
    // No name (its error is reported already): nothing is converted to a nameless file.
    if (name.empty()) return;
    const std::string folder =
        ClaimTemporaryFolder(so, StripTrailingSlash(TemporaryPath(so)), 1000000, 9999999, kForwardFolderEnding);
    std::string attachmentTempFolder;
    const std::string html = SaveDocumentFromSpecfiedPath(so, item, files::PathJoin(folder, name), format,
                                                          {.startProcessing = true, .forward = true},
                                                          attachmentTempFolder);
    // Nothing was handed to the executable: the folder would only be left behind.
    if (html.empty()) IgnoreErr("remove the forward folder", [&] { FileSystem(so).DeleteFolder(folder, true); });
}

void SingleMode(SharedObjects& so, std::int16_t format, bool forward, Procedure& proc) {
    proc.at(10);
    const auto selection = ActiveSelection(so);
    const int count = selection->Count();
    if (count == 0) return;
    if (count == 1) {
        proc.at(20);
        const auto item = selection->Item(1);
        if (!item) return;
        proc.at(30);
        if (forward) ConvertAndForward(so, item, format);
        else SaveOutlookItemToWordDocuments(so, item, format, false);
        return;
    }
    proc.at(40);
    IgnoreErr("batch export", [&] {
        BatchExportForm form(so);
        form.blnForward = forward;
        form.intDocumentFormat = format;
        form.subSetUI();
        form.Show(forms::ShowMode::Modal);
    });
}

// The selection goes to the merge whatever its count: the merge decides what none or one item gives.
void MergeMode(SharedObjects& so, std::int16_t format, bool forward, Procedure& proc) {
    proc.at(10);
    const auto selection = ActiveSelection(so);
    proc.at(20);
    if (format == word::wdFormatPDF) MergeItemsInOnePDF(so, selection, {.forward = forward});
    else SaveItemsInOneDocument(so, selection, format, forward);
}

}  // namespace

bool IsExplorerActive(SharedObjects& so) {
    const auto window =
        IgnoreErr("active window", [&] { return Deref(so.objOutlookApp).ActiveWindow(); }).value_or(nullptr);
    if (!window) return false;
    return !std::dynamic_pointer_cast<outlook::Inspector>(window);
}

void subSaveToFile(SharedObjects& so, std::int16_t format) {
    RunReported(so, "Export.subSaveToFile", [&](Procedure& proc) {
        proc.at(10);
        const auto item = CurrentItem(so);
        proc.at(20);
        if (item) IgnoreErr("export", [&] { SaveOutlookItemToWordDocuments(so, item, format, false); });
    });
}

void subAttachAndForward(SharedObjects& so, std::int16_t format) {
    RunReported(so, "Export.subAttachAndForward", [&](Procedure& proc) {
        proc.at(10);
        const auto item = CurrentItem(so);
        proc.at(20);
        if (item) IgnoreErr("forward", [&] { ForwardSingleItem(so, item, format); });
    });
}

void ForwardSingleItem(SharedObjects& so, const std::shared_ptr<outlook::Item>& item, std::int16_t format) {
    RunReported(so, "Addin.ForwardSingleItem", [&](Procedure& proc) {
        proc.at(10);
        if (!item) return;
        proc.at(20);
        ConvertAndForward(so, item, format);
    });
}

void ExportSelectedItemsSingleMode(SharedObjects& so, std::int16_t format) {
    RunReported(so, "Main.ExportSelectedItemsSingleMode", [&](Procedure& proc) {
        SingleMode(so, format, false, proc);
    });
}

void AttachAndForwardSelectedItemsSingleMode(SharedObjects& so, std::int16_t format) {
    RunReported(so, "modMain.AttachAndForwardSelectedItemsSingleMode", [&](Procedure& proc) {
        SingleMode(so, format, true, proc);
    });
}

void ExportSelectedItemsMergeMode(SharedObjects& so, std::int16_t format) {
    RunReported(so, "Main.ExportSelectedItemsMergeMode", [&](Procedure& proc) {
        MergeMode(so, format, false, proc);
    });
}

void AttachAndForwardSelectedItemsMergeMode(SharedObjects& so, std::int16_t format) {
    RunReported(so, "Main.AttachAndForwardSelectedItemsMergeMode", [&](Procedure& proc) {
        MergeMode(so, format, true, proc);
    });
}

void AddItemsToExistingPDF(SharedObjects& so) {
    RunReported(so, "Main.AddItemsToExistingPDF", [&](Procedure& proc) {
        proc.at(10);
        // One selected item goes on its own, several as the selection.
        std::optional<MergeItems> target;
        if (IsExplorerActive(so)) {
            IgnoreErr("selection", [&] {
                const auto selection = ActiveSelection(so);
                const int count = selection->Count();
                if (count > 1) target = selection;
                else if (auto item = count == 1 ? selection->Item(1) : nullptr) target = item;
            });
        } else {
            IgnoreErr("inspector's item", [&] {
                if (auto item = Deref(Deref(so.objOutlookApp).ActiveInspector()).CurrentItem()) target = item;
            });
        }
        proc.at(20);
        if (target) IgnoreErr("append", [&] { MergeItemsInOnePDF(so, *target, {.append = true}); });
    });
}

}  // namespace pw
