#include "bench/SingleItemRuns.h"

#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

#include "bench/Figures.h"
#include "bench/ProcFs.h"
#include "bench/SampleItems.h"
#include "bench/SofficeRuns.h"
#include "bench/Spawn.h"
#include "platform/files/PrivateFolder.h"
#include "platform/files/TempPath.h"
#include "platform/office/ChildProcess.h"
#include "platform/office/ReadyProfile.h"
#include "platform/office/Word.h"
#include "shared/SpacePlaceholder.h"

namespace pw::bench {

namespace fs = std::filesystem;

namespace {

constexpr const char* kInstalledProgram = "/usr/lib/libreoffice/program";

// One item through the executable as the add-in starts it for a single PDF.
// The item lies in the run's private temporary folder, as the export engine leaves it, so that the
// executable deletes it when done.
double ConvertWithExecutable(const fs::path& tmp, const fs::path& profile, const fs::path& out, int round) {
    const fs::path privateTmp = files::PrivateTempFolderFor(tmp.c_str(), ::geteuid());
    files::EnsurePrivateFolder(privateTmp.string(), ::geteuid());
    const fs::path item = PlaceItems(privateTmp, 1).front();
    const fs::path destination = out / ("item-" + std::to_string(round));
    const auto begin = Clock::now();
    const pid_t pid = Spawn({PW_QLXPARCHWISE, EncodeSpaces(item.string()), EncodeSpaces(destination.string()),
                             std::to_string(word::wdFormatPDF), "0"},
                            office::ChildProcess::EnvironmentWith(
                                {"TMPDIR=" + tmp.string(), "PARCHWISE_PROFILE=" + profile.string()}));
    const Ended ended = WaitForEnd(pid);
    const double ms = Ms(Clock::now() - begin);
    if (!WIFEXITED(ended.status) || WEXITSTATUS(ended.status) != 0)
        throw std::runtime_error("the executable ended with " + DescribeStatus(ended.status));
    if (!fs::exists(destination.string() + ".pdf")) throw std::runtime_error("no output " + destination.string() + ".pdf");
    if (PeakMemoryOfProcessesMentioning(tmp.string()) > 0) throw std::runtime_error("an office outlived the run");
    return ms;
}

}  // namespace

SingleItemFigures RunSingleItems(const fs::path& work, int runs) {
    const fs::path base = work / "single";
    const fs::path item = PlaceItems(base / "items", 1).front();
    const office::OfficeRelease release = office::ReadOfficeRelease(kInstalledProgram);
    if (release.version.empty()) throw std::runtime_error("the installed office's version cannot be read");

    // The executable: the user's temporary and profile folders stay from run to run.
    const fs::path tmp = base / "exe-tmp", profile = base / "exe-profile", out = base / "exe-out";
    for (const fs::path& folder : {tmp, profile, out}) fs::create_directories(folder);

    // The profiles made once, by an uncounted first run each.
    const SofficeRun ready(base, "ready"), byDefault(base, "default"), seeded(base, "seeded"), copied(base, "template");
    const fs::path readyProfile = base / "ready-profile", templateProfile = base / "template-profile";
    MakeReadyProfile(readyProfile, item, base);
    byDefault.Convert(item);
    office::SeedProfile(templateProfile, release);
    copied.Convert(item, templateProfile);

    SingleItemFigures figures;
    for (int round = 0; round < runs; ++round) {
        figures.executableMs.push_back(ConvertWithExecutable(tmp, profile, out, round));
        figures.readyMs.push_back(ready.Convert(item, readyProfile));
        figures.defaultMs.push_back(byDefault.Convert(item));

        const fs::path fresh = base / ("seeded-" + std::to_string(round));
        auto begin = Clock::now();
        office::SeedProfile(fresh, release);
        const double seedMs = Ms(Clock::now() - begin);
        figures.seededMs.push_back(seedMs + seeded.Convert(item, fresh));

        const fs::path copy = base / ("template-" + std::to_string(round));
        begin = Clock::now();
        fs::copy(templateProfile, copy, fs::copy_options::recursive);
        const double copyMs = Ms(Clock::now() - begin);
        figures.templateMs.push_back(copyMs + copied.Convert(item, copy));
    }
    return figures;
}

}  // namespace pw::bench
