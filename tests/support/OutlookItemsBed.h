// The add-in's shared objects beside a simulated Outlook running on items the test put into a fresh
// profile, with the safe-object library installed unless the test removes it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/outlook/SimOutlook.h"
#include "platform/safemapi/SimSafeMapi.h"
#include "tests/support/ItemStore.h"
#include "tests/support/SharedObjectsBed.h"
#include "tests/support/ScopedTempDir.h"

namespace pw::test {

class OutlookItemsBed : public SharedObjectsBed {
protected:
    static constexpr const char* kInbox = "Mailbox - Anna Berg/Inbox";

    OutlookItemsBed() { safemapi::RegisterSimSafeMapi(activation); }

    // Starts Outlook on the profile and hands it to the shared objects, as the add-in holds it.
    outlook::SimOutlook& StartOutlook(outlook::SimOutlookOptions options = {}) {
        std::filesystem::create_directories(profile.path() / "Stores" / kInbox);
        options.profile = profile.path();
        sim = std::make_unique<outlook::SimOutlook>(outlook::MakeSimOutlook(options, runtime, outlookActivation));
        so.objOutlookApp = sim->Application();
        so.objNameSpace = so.objOutlookApp->GetNamespace("MAPI");
        return *sim;
    }

    void Put(const std::string& fileName, const std::string& emlText, const std::string& folder = kInbox) {
        PutItem(profile.path(), folder, fileName, emlText);
    }
    void PutFixture(const std::string& fixture, const std::string& folder = kInbox) {
        PutFixtureItem(profile.path(), folder, fixture);
    }
    std::shared_ptr<outlook::Item> Find(const std::string& subject, const std::string& folder = kInbox) {
        return FindItem(*so.objOutlookApp, folder, subject);
    }

    ScopedTempDir profile;
    com::Activation outlookActivation;
    std::unique_ptr<outlook::SimOutlook> sim;
};

}  // namespace pw::test
