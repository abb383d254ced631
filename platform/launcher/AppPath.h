// Stands in for App.Path: the folder of the running module.
#pragma once

#include <string>

namespace pw::launcher {

// The folder of the add-in library when this code is linked into it (found with dladdr), otherwise
// the folder of the running program (/proc/self/exe). No trailing separator; empty when unknown.
std::string AppPath();

}  // namespace pw::launcher
