// One add-in's shared objects on a hive in a fresh temporary profile, with a scripted user who
// keeps the text of the error report if one is shown.
#pragma once

#include <memory>
#include <string>

#include "platform/com/Activation.h"
#include "platform/core/Identity.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormsRuntime.h"
#include "platform/registry/FileRegistry.h"
#include "shared/SharedObjects.h"
#include "tests/support/ManualClock.h"
#include "tests/support/ScopedTempDir.h"
#include "tests/support/ScriptedResponder.h"

namespace pw::test {

struct RegistryBed {
    RegistryBed() {
        so.registry = registry::MakeFileRegistry(profile.path());
        responder.onForm([this](forms::Form& form) { report = form.control("txtReport").Text; });
    }

    bool reportShown() const {
        for (const auto& name : responder.formsShown) {
            if (name == "frmErrorReport") return true;
        }
        return false;
    }

    std::filesystem::path hiveFile() const { return registry::HiveFile(profile.path()); }

    ScopedTempDir profile;
    ScriptedResponder responder;
    ManualClock clock;
    forms::FormsRuntime forms{responder, clock, "Parchwise"};
    com::Activation activation;
    SharedObjects so{AddInIdentity(), forms, activation};
    std::string report;  // the error report's text, once shown
};

}  // namespace pw::test
