// A simulated Outlook over a copy of the fixture stores in a fresh profile.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/com/Activation.h"
#include "platform/forms/FormsRuntime.h"
#include "platform/outlook/SimOutlook.h"
#include "tests/support/ManualClock.h"
#include "tests/support/RaisedBy.h"
#include "tests/support/ReaderZone.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScriptedResponder.h"
#include "tests/support/ScopedTempDir.h"

namespace pw::outlook {

class SimOutlookBed : public testing::Test {
protected:
    SimOutlookBed() {
        std::filesystem::copy(std::filesystem::path(PW_TEST_DATA) / "outlook" / "Stores", profile.path() / "Stores",
                              std::filesystem::copy_options::recursive);
    }

    // Starts (or restarts) Outlook on the profile with these options.
    SimOutlook& Start(SimOutlookOptions options = {}) {
        options.profile = profile.path();
        sim = std::make_unique<SimOutlook>(MakeSimOutlook(options, forms, activation));
        app = sim->Application();
        ns = app->GetNamespace("MAPI");
        return *sim;
    }

    std::filesystem::path StoreDir(const std::string& store) const { return profile.path() / "Stores" / store; }

    // Outlook shows times on the reader's clock: the fixtures' reader is in Berlin.
    test::ScopedEnv zone{"TZ", test::kBerlinZone};
    test::ScopedTempDir profile;
    test::ScriptedResponder responder;
    test::ManualClock clock;
    forms::FormsRuntime forms{responder, clock, "Parchwise"};
    com::Activation activation;
    std::unique_ptr<SimOutlook> sim;
    std::shared_ptr<Application> app;
    std::shared_ptr<NameSpace> ns;
};

// The error an Outlook member raised, or a failure when it raised nothing.
using test::RaisedBy;

}  // namespace pw::outlook
