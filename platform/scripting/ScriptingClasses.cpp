/*
 * Registers factories for the three script runtime ProgIDs; each creation makes a new object.
 */
#include "platform/scripting/ScriptingClasses.h"

#include "platform/files/LinuxFileSystemObject.h"
#include "platform/scripting/LinuxWshShell.h"
#include "platform/scripting/OrderedDictionary.h"

namespace pw::scripting {

void RegisterScriptingClasses(com::Activation& activation, std::shared_ptr<launcher::Launcher> launcher,
                              std::string temporaryFolder) {
    // Each file system object gets its own copy of the folder path captured here.
    activation.Register("Scripting.FileSystemObject",
                        [temporaryFolder] { return files::MakeLinuxFileSystemObject(temporaryFolder); });
    activation.Register("Scripting.Dictionary", [] { return MakeOrderedDictionary(); });
    // All shells share the one launcher.
    activation.Register("WScript.Shell", [launcher] { return MakeLinuxWshShell(launcher); });
}

}  // namespace pw::scripting
