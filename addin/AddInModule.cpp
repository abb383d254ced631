#include "addin/AddInModule.h"

#include "addin/StartStop.h"
#include "platform/core/Identity.h"
#include "platform/safemapi/SimSafeMapi.h"
#include "platform/scripting/ScriptingClasses.h"
#include "platform/xml/XmlClasses.h"
#include "shared/SpawnRecorder.h"

namespace pw {

AddInModule::AddInModule(const com::ProcessServices& services, std::string ownFolder)
    : forms_(services.desktop, services.clock, AddInIdentity().shortTitle, services.screen),
      so_(AddInIdentity(), forms_, activation_) {
    // RunApp reaches the launcher through the shell object: the recorder goes in front there too.
    const auto recorder = std::make_shared<SpawnRecorder>(services.launcher);
    scripting::RegisterScriptingClasses(activation_, recorder, services.tempFolder);
    xml::RegisterXmlClasses(activation_);
    safemapi::RegisterSimSafeMapi(activation_);
    so_.registry = services.registry;
    so_.programLauncher = recorder;
    so_.startedPrograms = recorder;
    so_.ownFolder = std::move(ownFolder);
    so_.Terminate = [this] { pw::Terminate(so_); };
    // The hook the error reporter calls has nothing to do in the add-in.
    so_.subErrorHook = [] {};
}

}  // namespace pw
