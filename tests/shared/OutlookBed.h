// One deliverable's shared objects with a simulated Outlook beside them, in a fresh profile.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

#include "platform/com/Activation.h"
#include "platform/core/Identity.h"
#include "platform/forms/FormsRuntime.h"
#include "platform/outlook/SimOutlook.h"
#include "shared/ErrorReportForm.h"
#include "shared/SharedObjects.h"
#include "tests/support/ManualClock.h"
#include "tests/support/ScriptedResponder.h"
#include "tests/support/ScopedTempDir.h"

namespace pw::test {

struct OutlookBed {
    explicit OutlookBed(const Identity& identity)
        : forms(responder, clock, identity.shortTitle), so(identity, forms, activation) {
        // Like the add-in's shutdown, Terminate lets go of Outlook; the executable's would end the process.
        so.Terminate = [this] {
            ++terminations;
            so.objNameSpace.reset();
            so.objOutlookApp.reset();
        };
    }

    // Creates the folders of the stores: "Store/Folder/Sub".
    void MakeFolders(std::initializer_list<std::string> paths) {
        for (const auto& path : paths) std::filesystem::create_directories(profile.path() / "Stores" / path);
    }

    // Starts a simulated Outlook on the profile. Its CreateObject reaches `outlookActivation`, so a
    // test tells objects Outlook created from those the system created.
    outlook::SimOutlook& RunOutlook(outlook::SimOutlookOptions options = {}) {
        options.profile = profile.path();
        outlook = std::make_unique<outlook::SimOutlook>(outlook::MakeSimOutlook(options, forms, outlookActivation));
        return *outlook;
    }

    std::shared_ptr<outlook::Application> App() const { return outlook ? outlook->Application() : nullptr; }

    ScopedTempDir profile;
    ScriptedResponder responder;
    ManualClock clock;
    forms::FormsRuntime forms;
    com::Activation activation;
    com::Activation outlookActivation;
    SharedObjects so;
    int terminations = 0;
    std::unique_ptr<outlook::SimOutlook> outlook;
};

}  // namespace pw::test
