// Makes the script runtime's classes creatable by the ProgIDs the system names them with.
#pragma once

#include <memory>
#include <string>

#include "platform/com/Activation.h"
#include "platform/launcher/Launcher.h"

namespace pw::scripting {

// "Scripting.FileSystemObject" (its temporary folder given), "Scripting.Dictionary", and
// "WScript.Shell" (starting programs through the given launcher).
void RegisterScriptingClasses(com::Activation& activation, std::shared_ptr<launcher::Launcher> launcher,
                              std::string temporaryFolder);

}  // namespace pw::scripting
