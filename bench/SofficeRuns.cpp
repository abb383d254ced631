#include "bench/SofficeRuns.h"

#include <stdexcept>

#include "bench/Figures.h"
#include "bench/Spawn.h"
#include "bench/TextFiles.h"
#include "platform/files/FileUrl.h"
#include "platform/office/ChildProcess.h"
#include "platform/office/ReadyProfile.h"

namespace pw::bench {

namespace fs = std::filesystem;

namespace {
constexpr const char* kInstalledProgram = "/usr/lib/libreoffice/program";
}  // namespace

SofficeRun::SofficeRun(const fs::path& work, const std::string& name)
    : out_(work / (name + "-out")), temp_(work / (name + "-temp")), home_(work / (name + "-home")) {
    for (const fs::path& folder : {out_, temp_, home_}) fs::create_directories(folder);
}

std::vector<std::string> SofficeRun::Arguments(const std::vector<fs::path>& items, const fs::path& profile,
                                               const std::string& filter) const {
    std::vector<std::string> arguments{"soffice", "--headless", "--norestore"};
    if (!profile.empty()) arguments.push_back("-env:UserInstallation=" + files::FileUrl(profile));
    if (!filter.empty()) arguments.push_back("--infilter=" + filter);
    for (const char* rest : {"--convert-to", "pdf", "--outdir"}) arguments.push_back(rest);
    arguments.push_back(out_.string());
    for (const fs::path& item : items) arguments.push_back(item.string());
    return arguments;
}

std::vector<std::string> SofficeRun::Environment() const {
    return office::ChildProcess::EnvironmentWith(
        {"TMPDIR=" + temp_.string(), "HOME=" + home_.string(), "SAL_USE_VCLPLUGIN=svp"});
}

fs::path SofficeRun::PdfOf(const fs::path& item) const { return out_ / (item.stem().string() + ".pdf"); }

double SofficeRun::Convert(const fs::path& item, const fs::path& profile) const {
    const fs::path pdf = PdfOf(item);
    fs::remove(pdf);
    const auto begin = Clock::now();
    RunToEnd(Arguments({item}, profile), Environment());
    const double ms = Ms(Clock::now() - begin);
    if (!fs::exists(pdf)) throw std::runtime_error("soffice wrote no " + pdf.string());
    return ms;
}

void MakeReadyProfile(const fs::path& profile, const fs::path& item, const fs::path& work) {
    const office::OfficeRelease release = office::ReadOfficeRelease(kInstalledProgram);
    if (release.version.empty()) throw std::runtime_error("the installed office's version cannot be read");
    SofficeRun(work, profile.filename().string() + "-first").Convert(item, profile);
    const fs::path file = profile / "user" / "registrymodifications.xcu";
    std::string text = ReadText(file);
    const auto end = text.rfind("</oor:items>");
    if (end == std::string::npos) throw std::runtime_error("no configuration in " + file.string());
    text.insert(end, "<item oor:path=\"/org.openoffice.Setup/Product\"><prop oor:name=\"ooSetupLastVersion\" "
                     "oor:op=\"fuse\"><value>" + release.version + "</value></prop></item>\n");
    WriteText(file, text);
}

}  // namespace pw::bench
