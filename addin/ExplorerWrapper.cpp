/*
 * cExplorer listens to its window's Close and FolderSwitch and to Outlook's Quit through
 * GuardedHandler. Each handler holds the wrapper and calls back into it. A folder switch rebuilds
 * the window's cStandardTB through subTrackRequiredFolder. Close removes the wrapper from
 * colExplorers and then shuts the add-in down, and Quit kills the shared objects. The setters call
 * shared_from_this, so the wrapper must already be owned by a shared_ptr.
 */
#include "addin/ExplorerWrapper.h"

#include "addin/ExplorerCollection.h"
#include "addin/HostGuard.h"
#include "addin/StartStop.h"
#include "platform/core/Deref.h"
#include "platform/core/IgnoreErr.h"
#include "platform/core/Procedure.h"
#include "shared/ReportedRun.h"

namespace pw {

bool FolderKindHasToolbar(int defaultItemType) {
    switch (defaultItemType) {
        case outlook::olMailItem:
        case outlook::olAppointmentItem:
        case outlook::olTaskItem:
        case outlook::olPostItem: return true;
        default: return false;
    }
}

// The bar goes first. Passing nothing then drops the subscriptions and returns before
// shared_from_this, which cannot be used while the object is being destroyed.
cExplorer::~cExplorer() {
    objStandardTB_.reset();
    SetCurrExplorer(nullptr);
    SetMonitorApp(nullptr);
}

void cExplorer::SetCurrExplorer(std::shared_ptr<outlook::Explorer> explorer) {
    // The old window's subscriptions end first, so setting another window moves all listening to
    // it.
    close_.reset();
    folderSwitch_.reset();
    oueCurrExplorer_ = std::move(explorer);
    if (!oueCurrExplorer_) return;
    const auto self = shared_from_this();
    auto& events = oueCurrExplorer_->Events();
    close_ = events.Close.subscribe(
        GuardedHandler(so_, self, "Explorer.Close", [](cExplorer& wrapper) { wrapper.oueCurrExplorer_Close(); }));
    folderSwitch_ = events.FolderSwitch.subscribe(GuardedHandler(
        so_, self, "Explorer.FolderSwitch", [](cExplorer& wrapper) { wrapper.oueCurrExplorer_FolderSwitch(); }));
}

void cExplorer::SetMonitorApp(std::shared_ptr<outlook::Application> application) {
    quit_.reset();
    ouaMonitorApp_ = std::move(application);
    if (!ouaMonitorApp_) return;
    quit_ = ouaMonitorApp_->Events().Quit.subscribe(GuardedHandler(
        so_, shared_from_this(), "Explorer.Quit", [](cExplorer& wrapper) { wrapper.ouaMonitorApp_Quit(); }));
}

void cExplorer::subTrackRequiredFolder() {
    if (objStandardTB_) {
        // A failed removal is ignored, so the old bar is still dropped and a new one can be built.
        IgnoreErr("remove command bar", [&] { objStandardTB_->subRemoveButtons(); });
        objStandardTB_.reset();
    }
    // The window's own folder decides: the bar goes on this window, whichever window is in front.
    const auto folder =
        IgnoreErr("current folder", [&] { return Deref(oueCurrExplorer_).CurrentFolder(); }).value_or(nullptr);

    RunReported(so_, "Explorer.SwitchFolders", [&](Procedure& proc) {
        proc.at(30);
        if (folder && FolderKindHasToolbar(folder->DefaultItemType())) {
            proc.at(40);
            objStandardTB_ = std::make_shared<cStandardTB>(addin_);
            proc.at(50);
            objStandardTB_->SetMonitorApp(so_.objOutlookApp);
            proc.at(60);
            objStandardTB_->SetCurrExplorer(oueCurrExplorer_);
            proc.at(70);
            objStandardTB_->subAddButtons();
        }
    });
}

void cExplorer::oueCurrExplorer_FolderSwitch() { subTrackRequiredFolder(); }

// The handler holds the wrapper: it goes when the handler returns, and its bar with it.
void cExplorer::oueCurrExplorer_Close() {
    // The two steps are guarded separately, so shutdown still runs when the removal fails.
    IgnoreErr("remove wrapper", [&] { Deref(addin_.colExplorers).Remove(strRemoveTag); });
    IgnoreErr("shut down", [&] { subShutDownOutlook(addin_); });
}

void cExplorer::ouaMonitorApp_Quit() { subKillObjects(addin_); }

}  // namespace pw
