#include "addin/CommandDispatcher.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "addin/AboutForm.h"
#include "addin/ExportCommands.h"
#include "addin/FormatCommandIds.h"
#include "addin/HelpDocument.h"
#include "addin/StartStop.h"
#include "export/AutomationForm.h"
#include "platform/core/Deref.h"
#include "platform/core/Procedure.h"
#include "addin/SettingsForm.h"
#include "shared/OutlookAccess.h"
#include "shared/ProgramLauncher.h"
#include "shared/ReportedRun.h"

namespace pw {

namespace {

using Action = std::function<void(SharedObjects&)>;
// The export engine is reached through the commands the add-in's state carries.
using ExportAction = std::function<void(AddInState&)>;

// The folder kinds the explorer tabs and context menus append to the export-current ids.
constexpr std::array<std::string_view, 4> kFolderKinds = {"Mail", "Cal", "Task", "CalTable"};

bool Is(const std::string& id, const char* candidate) { return candidate && id == candidate; }

bool IsWithKind(const std::string& id, const char* stem) {
    if (!stem) return false;
    if (!id.starts_with(stem)) return false;
    const std::string_view rest = std::string_view(id).substr(std::string_view(stem).size());
    for (const auto kind : kFolderKinds) {
        if (rest == kind) return true;
    }
    return false;
}

// The commands that export: every format command and the addition to an existing PDF.
ExportAction ExportCommand(const std::string& id) {
    using Member = ExportCommands::WithFormat ExportCommands::*;
    for (const FormatCommandIds& row : kFormatCommandIds) {
        Member member = nullptr;
        if (Is(id, row.forward)) member = &ExportCommands::subAttachAndForward;
        else if (Is(id, row.forwardEach)) member = &ExportCommands::AttachAndForwardSelectedItemsSingleMode;
        else if (Is(id, row.forwardMerged)) member = &ExportCommands::AttachAndForwardSelectedItemsMergeMode;
        else if (Is(id, row.exportCurrent) || IsWithKind(id, row.exportCurrent)) member = &ExportCommands::subSaveToFile;
        else if (Is(id, row.exportEach)) member = &ExportCommands::ExportSelectedItemsSingleMode;
        else if (Is(id, row.exportMerged)) member = &ExportCommands::ExportSelectedItemsMergeMode;
        if (member) {
            return [member, number = row.number](AddInState& addin) { (Commands(addin).*member)(addin.so, number); };
        }
    }
    if (id == "cmdAppendPDF" || IsWithKind(id, "cmdAddToExistingPDF"))
        return [](AddInState& addin) { Commands(addin).AddItemsToExistingPDF(addin.so); };
    return nullptr;
}

// Each dialog command shows a new instance; nothing keeps the form after it closes.
template <class DialogForm>
void ShowNewDialog(SharedObjects& so) {
    DialogForm form(so);
    ShowFormModal(form);
}

Action OtherCommand(const std::string& id) {
    if (IsWithKind(id, "cmdSettings")) return ShowNewDialog<SettingsForm>;
    if (IsWithKind(id, "cmdAutomation")) return ShowNewDialog<AutomationForm>;
    if (id == "cmdHelpTopics") return OpenHelpDocument;
    if (id == "cmdVideoTour") return [](SharedObjects& so) { RunApp(so, so.identity.videoTourPage, "", ""); };
    if (id == "cmdProductPage") return [](SharedObjects& so) { RunApp(so, so.identity.productPage, "", ""); };
    if (id == "cmdAbout") return ShowNewDialog<AboutForm>;
    return nullptr;
}

}  // namespace

void SubExecuteAction(AddInState& addin, const std::shared_ptr<ribbon::IRibbonControl>& ribbonControl) {
    SharedObjects& so = addin.so;
    RunReported(so, "SubExecuteAction", [&](Procedure& proc) {
        proc.at(10);
        const std::string id = Deref(ribbonControl).Id();
        proc.at(20);
        if (ExportAction action = ExportCommand(id)) {
            // An export needs Outlook and the settings: one that reaches a stopped add-in, or one whose
            // start failed before the settings were read, finds neither and does nothing.
            if (!IsAddInRunning(so)) return;
            proc.at(30);
            action(addin);
            return;
        }
        Action action = OtherCommand(id);
        if (!action) {
            so.forms.MsgBox(id + " - Not Implemented", forms::vbOKOnly);
            return;
        }
        proc.at(40);
        action(so);
    });
}

}  // namespace pw
