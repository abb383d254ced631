// The add-in's own state beside the shared objects: its ribbon, its hooks on Outlook's windows, its
// shared forms and the export commands its menus call; owned by the add-in's composition root.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/forms/Form.h"
#include "shared/SharedObjects.h"

namespace pw {

namespace ribbon {
class IRibbonUI;
}

struct ExportCommands;
class cExplorersEvent;
class cInspectors;
class ExplorerCollection;

struct AddInState {
    explicit AddInState(SharedObjects& so) : so(so) {}
    ~AddInState();
    AddInState(const AddInState&) = delete;
    AddInState& operator=(const AddInState&) = delete;

    // What the add-in shares with the processing executable; outlives this state.
    SharedObjects& so;

    // The ribbon, kept from its load callback, and whether the active explorer has more than one
    // item selected.
    std::shared_ptr<ribbon::IRibbonUI> objRibbonUI;
    bool blnMultipleSelection = false;
    // The hooks on Outlook's windows and the wrappers of its explorer windows; made at start,
    // released at shutdown.
    std::shared_ptr<cInspectors> objInspectors;
    std::shared_ptr<cExplorersEvent> objExplorersEvent;
    std::shared_ptr<ExplorerCollection> colExplorers;
    // The forms shown by their one shared instance (the command bar's dialogs), by name, made on first use.
    std::map<std::string, std::shared_ptr<forms::Form>> sharedForms;
    // The export engine's commands as the add-in's menus call them; nothing means the engine's own.
    std::shared_ptr<const ExportCommands> exportCommands;
};

}  // namespace pw
