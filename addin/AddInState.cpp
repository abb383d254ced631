#include "addin/AddInState.h"

#include "addin/ExplorerCollection.h"
#include "addin/ExplorersHook.h"
#include "addin/ExportCommands.h"
#include "addin/InspectorsHook.h"
#include "platform/ribbon/Ribbon.h"

namespace pw {

AddInState::~AddInState() {
    // The window hooks and what they hold use the shared objects as they go: they go before those.
    objInspectors.reset();
    objExplorersEvent.reset();
    colExplorers.reset();
    sharedForms.clear();
}

}  // namespace pw
