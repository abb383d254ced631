// The add-in's start once Outlook has started, and its stop at shutdown or when the last main window closes.
#pragma once

#include <memory>

#include "platform/outlook/Outlook.h"
#include "shared/SharedObjects.h"

namespace pw {

// Sets the add-in up: the file-system object, the safe-object utilities, the hooks on Outlook's windows,
// an explorer when Outlook has none, the settings read from the registry, the active explorer's wrapper
// with its command bar, and a sink on each monitored folder. With `blnKillFirst`, everything is
// released first. An error is reported and leaves what was set up until then.
void StartingPoint(SharedObjects& so, bool blnKillFirst);

// Releases everything the add-in holds and unloads its forms. Every step runs whatever the others did;
// nothing is reported, and a second call finds nothing left.
void subKillObjects(SharedObjects& so) noexcept;

// Stops the add-in when Outlook has no explorer window left.
void subShutDownOutlook(SharedObjects& so);

// The add-in's answer when the shared modules find that Outlook cannot be started: it stops.
void Terminate(SharedObjects& so) noexcept;

// True from a start until the next stop: the add-in holds Outlook and its settings.
bool IsAddInRunning(const SharedObjects& so);

}  // namespace pw
