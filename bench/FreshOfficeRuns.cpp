#include "bench/FreshOfficeRuns.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "bench/Figures.h"
#include "bench/Spawn.h"
#include "platform/office/ChildProcess.h"

namespace pw::bench {

namespace fs = std::filesystem;

FreshOfficeFigures ConvertWithFreshOffices(const std::vector<fs::path>& items, const fs::path& work) {
    const fs::path profile = work / "fresh-profile", out = work / "out-fresh", temp = work / "fresh-temp";
    for (const fs::path& folder : {profile, out, temp}) fs::create_directories(folder);
    const std::vector<std::string> environment = office::ChildProcess::EnvironmentWith(
        {"TMPDIR=" + temp.string(), "HOME=" + temp.string(), "SAL_USE_VCLPLUGIN=svp"});
    auto convert = [&](const fs::path& item) {
        return RunToEnd({"soffice", "--headless", "--norestore", "-env:UserInstallation=file://" + profile.string(),
                         "--convert-to", "pdf", "--outdir", out.string(), item.string()},
                        environment);
    };
    // The profile is made once, as a user's would already exist; that first run is not counted.
    convert(items.front());
    fs::remove(out / (items.front().stem().string() + ".pdf"));

    FreshOfficeFigures figures;
    for (const fs::path& item : items) {
        const auto begin = Clock::now();
        figures.peakKb = std::max(figures.peakKb, convert(item));
        figures.itemMs.push_back(Ms(Clock::now() - begin));
        // Its exit code says nothing: the file tells.
        if (!fs::exists(out / (item.stem().string() + ".pdf"))) throw std::runtime_error("no output for " + item.string());
    }
    return figures;
}

}  // namespace pw::bench
