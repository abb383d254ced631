// The program launcher: starts programs of the system's own, opens documents, web and mail addresses.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "shared/SharedObjects.h"

namespace pw {

// Starts the program `target` (a base name) from `folder`, or from the deliverable's own folder when
// the folder is empty or lacks it, with the parameter text; a target beginning with "http" or "mail"
// (any case) is opened as an address instead. Never waits; tells the user when the program is missing
// or cannot start; never raises. True when the program was started or the address handed on.
bool RunApp(SharedObjects& so, const std::string& target, const std::string& parameters, const std::string& folder);

// Runs the step and gives the ids of the programs it started, in order, where the composition root
// put a recorder in front of the launcher (`startedPrograms`); nothing where it did not.
std::vector<int> StartedDuring(SharedObjects& so, const std::function<void()>& step);

// Open a file, document or address with the desktop's default action; errors are ignored.
void ShellOpenFile(SharedObjects& so, const std::string& target);
void ShellOpenDocument(SharedObjects& so, const std::string& path);

// Re-registers the script runtime's components.
void RegisterScriptingRuntime();

}  // namespace pw
