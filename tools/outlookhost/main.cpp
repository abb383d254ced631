// OutlookHost: the simulated Outlook a person drives from the command line; the work is in pw_outlookhost.
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Profile.h"
#include "platform/files/TempPath.h"
#include "platform/launcher/LinuxLauncher.h"
#include "platform/registry/FileRegistry.h"
#include "tools/outlookhost/Driver.h"
#include "tools/outlookhost/RecordingLauncher.h"

int main(int argc, char* argv[]) {
    std::string error;
    const auto line = pw::host::ParseHostCommandLine({argv + 1, argv + argc}, error);
    if (line && line->help) {
        std::cout << pw::host::kHostUsage;
        return 0;
    }
    if (!line || line->steps.empty()) {
        std::cerr << (line ? "nothing to do" : error) << "\n" << pw::host::kHostUsage;
        return 2;
    }
    const std::filesystem::path profile = line->profile.empty() ? pw::ProfileFolder() : std::filesystem::path(line->profile);

    // The desktop's services, one of each, handed to every library the host loads.
    pw::host::DesktopResponder desktop(std::cout);
    const std::unique_ptr<pw::Clock> clock = pw::MakeSystemClock();
    auto launcher = std::make_shared<pw::host::RecordingLauncher>(pw::launcher::MakeLinuxLauncher());
    const pw::com::ProcessServices services{pw::registry::MakeFileRegistry(profile), desktop, *clock, {}, launcher,
                                            pw::files::TemporaryFolderFromEnvironment()};
    const auto loader = pw::host::MakeDynamicLoader();

    const int exitCode = pw::host::RunSteps(*line, profile, services, desktop, *loader, std::cout);
    if (line->waitForPrograms) {
        std::cout << "Waiting for the programs the add-in started" << std::endl;
        // A conversion takes seconds; one still running after this has hung.
        if (!launcher->WaitForAll(std::chrono::minutes(10))) {
            std::cerr << "A program the add-in started is still running\n";
            return 1;
        }
    }
    return exitCode;
}
