// The add-in's start once Outlook has started, and its stop at shutdown or when the last main window closes.
#pragma once

#include <memory>

#include "platform/outlook/Outlook.h"
#include "addin/AddInState.h"
#include "shared/SharedObjects.h"

namespace pw {

// Sets the add-in up: the file-system object, the safe-object utilities, the hooks on Outlook's windows,
// an explorer when Outlook has none, the settings read from the registry, the active explorer's wrapper
// with its command bar, and a sink on each monitored folder. With `blnKillFirst`, everything is
// released first. An error is reported and leaves what was set up until then.
void StartingPoint(AddInState& addin, bool blnKillFirst);

// Releases everything the add-in holds and unloads its forms. Every step runs whatever the others did;
// nothing is reported, and a second call finds nothing left.
void subKillObjects(AddInState& addin) noexcept;

// Stops the add-in when Outlook has no explorer window left.
void subShutDownOutlook(AddInState& addin);

// The add-in's answer when the shared modules find that Outlook cannot be started: it stops.
void Terminate(AddInState& addin) noexcept;

// True from a start until the next stop: the add-in holds Outlook and its settings.
bool IsAddInRunning(const SharedObjects& so);

}  // namespace pw
