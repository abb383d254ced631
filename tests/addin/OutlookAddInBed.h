// The add-in's shared objects with a simulated Outlook beside them, as Outlook hands itself to the add-in.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/outlook/SimOutlook.h"
#include "platform/registry/FileRegistry.h"
#include "platform/safemapi/SimSafeMapi.h"
#include "tests/support/ScopedTempDir.h"
#include "tests/support/SharedObjectsBed.h"

namespace pw::test {

// The profile folder comes before the shared objects and goes after them: what the add-in writes while
// they are released (the bar's place) lands in the folder and goes with it.
struct ProfileFolder {
    ScopedTempDir profile;
};

class OutlookAddInBed : protected ProfileFolder, public SharedObjectsBed {
protected:
    OutlookAddInBed() {
        std::filesystem::create_directories(profile.path() / "Stores" / "Mailbox" / "Inbox");
        safemapi::RegisterSimSafeMapi(activation);
        // Settings read at start come from a registry of the test's own.
        so.registry = registry::MakeFileRegistry(profile.path());
    }

    outlook::SimOutlook& RunOutlook(const std::string& version = "16.0.0.10000", bool newestListenerFirst = false) {
        outlook::SimOutlookOptions options;
        options.profile = profile.path();
        options.version = version;
        options.newestListenerFirst = newestListenerFirst;
        sim = std::make_unique<outlook::SimOutlook>(outlook::MakeSimOutlook(options, forms, outlookActivation));
        return *sim;
    }

    std::shared_ptr<outlook::Application> App() const { return sim->Application(); }
    std::shared_ptr<outlook::Folder> Inbox() const {
        return App()->GetNamespace("MAPI")->GetDefaultFolder(outlook::olFolderInbox);
    }

    std::vector<std::string> Prompts() const {
        std::vector<std::string> prompts;
        for (const auto& box : responder.boxes) prompts.push_back(box.prompt);
        return prompts;
    }

    com::Activation outlookActivation;
    std::unique_ptr<outlook::SimOutlook> sim;
};

}  // namespace pw::test
