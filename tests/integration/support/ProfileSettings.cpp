#include "tests/integration/support/ProfileSettings.h"

#include "platform/com/Activation.h"
#include "platform/core/Clock.h"
#include "platform/core/Identity.h"
#include "platform/forms/FormsRuntime.h"
#include "platform/forms/Responder.h"
#include "platform/registry/FileRegistry.h"
#include "shared/SharedObjects.h"

namespace pw::test {

void EditSettings(const std::filesystem::path& profile, const std::function<void(cSettings&)>& edit) {
    forms::ConsoleResponder responder;
    const auto clock = MakeSystemClock();
    forms::FormsRuntime forms(responder, *clock, ProcessingIdentity().shortTitle);
    com::Activation activation;
    SharedObjects so(ProcessingIdentity(), forms, activation);
    so.registry = registry::MakeFileRegistry(profile);
    cSettings settings(so);
    settings.ReadSettings();
    edit(settings);
    settings.WriteSettings();
}

}  // namespace pw::test
