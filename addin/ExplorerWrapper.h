// cExplorer: follows one explorer window from its opening to its close, giving it a fresh command bar
// on every folder switch where the folder holds items the add-in exports.
#pragma once

#include <memory>
#include <string>

#include "addin/AddInState.h"
#include "addin/StandardToolbar.h"
#include "platform/core/Event.h"
#include "platform/outlook/Outlook.h"
#include "shared/SharedObjects.h"

namespace pw {

// Whether a folder holding this kind of item (Outlook's item type) gets the command bar: mail,
// appointments, tasks and posts do.
bool FolderKindHasToolbar(int defaultItemType);

class cExplorer final : public std::enable_shared_from_this<cExplorer> {
public:
    // Made with std::make_shared.
    explicit cExplorer(AddInState& addin) : so_(addin.so), addin_(addin) {}
    // Lets go of the command bar, which removes it, and of the window and Outlook.
    ~cExplorer();
    cExplorer(const cExplorer&) = delete;
    cExplorer& operator=(const cExplorer&) = delete;

    // The wrapper's key in the explorers collection, with which it removes itself.
    std::string strRemoveTag;

    // The window it follows; setting it listens to its close and folder switches.
    void SetCurrExplorer(std::shared_ptr<outlook::Explorer> explorer);
    const std::shared_ptr<outlook::Explorer>& CurrExplorer() const { return oueCurrExplorer_; }
    // Outlook, whose quit it listens to.
    void SetMonitorApp(std::shared_ptr<outlook::Application> application);

    // Drops the window's command bar and builds a new one when the window's folder holds mail,
    // appointments, tasks or posts. Errors after the drop are reported.
    void subTrackRequiredFolder();

    // The command bar object of the window, or nothing.
    const std::shared_ptr<cStandardTB>& StandardTB() const { return objStandardTB_; }

private:
    void oueCurrExplorer_FolderSwitch();
    void oueCurrExplorer_Close();
    void ouaMonitorApp_Quit();

    SharedObjects& so_;
    AddInState& addin_;
    std::shared_ptr<cStandardTB> objStandardTB_;
    std::shared_ptr<outlook::Explorer> oueCurrExplorer_;
    Subscription close_, folderSwitch_;
    std::shared_ptr<outlook::Application> ouaMonitorApp_;
    Subscription quit_;
};

}  // namespace pw
