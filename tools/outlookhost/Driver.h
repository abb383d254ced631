// Runs the host program's steps: registers libraries, starts Outlook when a step needs it, prints what
// Outlook and its add-ins do, and quits Outlook at the end.
#pragma once

#include <filesystem>
#include <ostream>

#include "platform/com/InProcServer.h"
#include "tools/outlookhost/DesktopResponder.h"
#include "tools/outlookhost/HostCommandLine.h"
#include "tools/outlookhost/InProcLibrary.h"

namespace pw::host {

// The exit code: 0 when every step did what it said, 1 when one failed.
int RunSteps(const HostCommandLine& line, const std::filesystem::path& profile, const com::ProcessServices& services,
             DesktopResponder& desktop, LibraryLoader& loader, std::ostream& out);

}  // namespace pw::host
