// The wait for a merger this run started: as long as it works, however slowly.
#pragma once

#include <optional>

#include "platform/launcher/Launcher.h"
#include "processing/ProcessRun.h"

namespace pw {

// Waits until the merger ends and tells how it ended. Every mergerLookEvery it looks at what the
// merger does (launcher::ProgramActivity): one that has used no processor, written nothing and waited
// for no disk, nor for a lock whose holder does any of these, for mergerStallLimit is stopped, with
// the programs it started; nothing then. Raises when the run has no launcher to ask.
std::optional<launcher::ProgramEnd> WaitWhileItWorks(ProcessRun& run, int processId);

}  // namespace pw
