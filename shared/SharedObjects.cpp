#include "shared/SharedObjects.h"

#include "platform/registry/Registry.h"
#include "shared/ErrorReportForm.h"
#include "shared/Settings.h"
#include "shared/SpawnRecorder.h"

namespace pw {

SharedObjects::SharedObjects(const Identity& identity, forms::FormsRuntime& forms, com::Activation& activation)
    : identity(identity), forms(forms), activation(activation) {}

SharedObjects::~SharedObjects() {
    // The window hooks and what they hold use the other shared objects as they go: they go first.
    objInspectors.reset();
    objExplorersEvent.reset();
    colExplorers.reset();
    sharedForms.clear();
}

files::FileSystemObject& Fso(SharedObjects& so) {
    if (!so.objFSO) throw ObjectNotSet("objFSO");
    return *so.objFSO;
}

cSettings& Settings(SharedObjects& so) {
    if (!so.objSettings) throw ObjectNotSet("objSettings");
    return *so.objSettings;
}

Random& RandomSource(SharedObjects& so) {
    if (!so.random) throw ObjectNotSet("random");
    return *so.random;
}

}  // namespace pw
