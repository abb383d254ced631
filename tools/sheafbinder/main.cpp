// SheafBinder: merges PDFs for the processing executable; the work is in pw_sheafbinder.
#include <unistd.h>

#include <iostream>
#include <memory>
#include <string>

#include "platform/com/Activation.h"
#include "platform/core/Clock.h"
#include "platform/core/Err.h"
#include "platform/files/PrivateFolder.h"
#include "platform/files/TempPath.h"
#include "platform/forms/FormsRuntime.h"
#include "platform/forms/Responder.h"
#include "platform/outlook/SimOutlook.h"
#include "tools/sheafbinder/OutlookForwarder.h"
#include "tools/sheafbinder/SheafBinder.h"

int main(int argc, char* argv[]) {
    // A forwarded result goes to a mail composed in Outlook over the user's profile folder.
    pw::forms::ConsoleResponder responder;
    const std::unique_ptr<pw::Clock> clock = pw::MakeSystemClock();
    pw::forms::FormsRuntime forms{responder, *clock, "SheafBinder"};
    pw::com::Activation activation;
    pw::sheafbinder::OutlookForwarder forwarder{pw::outlook::SimOutlookOptions{}, forms, activation};
    // Only a folder private to the user holds the target's lock and files that are the merger's to delete.
    const std::string temporaryFolder = pw::files::TemporaryFolderFromEnvironment();
    try {
        pw::files::EnsurePrivateFolder(temporaryFolder, ::geteuid());
    } catch (...) {
        std::cerr << "SheafBinder: " << pw::CaughtErr().description() << '\n';
        return pw::sheafbinder::kExitError;
    }
    return pw::sheafbinder::Run({argv + 1, argv + argc}, &forwarder, std::cerr, temporaryFolder);
}
