#include "platform/office/ReadyProfile.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <system_error>

#include "platform/core/Err.h"
#include "platform/files/SiblingFile.h"

namespace pw::office {

namespace fs = std::filesystem;

namespace {

// The value of `key` in an office .rc file ("Key=Value" lines under a [Bootstrap] heading).
std::string RcValue(const fs::path& file, std::string_view key) {
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > key.size() && line.compare(0, key.size(), key) == 0 && line[key.size()] == '=')
            return line.substr(key.size() + 1);
    }
    return {};
}

// "7.4" from "LibreOffice 7.4": the product key ends with the version a profile records.
std::string VersionOfProductKey(const std::string& productKey) {
    const std::string version = productKey.substr(productKey.find_last_of(' ') + 1);
    const bool wellFormed = !version.empty() && std::isdigit(static_cast<unsigned char>(version.front())) &&
                            std::isdigit(static_cast<unsigned char>(version.back())) &&
                            std::all_of(version.begin(), version.end(), [](unsigned char c) {
                                return std::isdigit(c) || c == '.';
                            });
    return wellFormed ? version : std::string();
}

// The build id goes into a file of its own; anything that could not be a line of it is refused.
std::string CleanBuildId(const std::string& buildId) {
    const bool printable = std::all_of(buildId.begin(), buildId.end(), [](unsigned char c) { return c >= 0x20 && c < 0x7f; });
    return printable ? buildId : std::string();
}

bool HoldsAnything(const fs::path& folder) {
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    return !error && entries != fs::directory_iterator();
}

// Written whole or not at all; a failure keeps the system's own reason, so that a full temporary
// folder is told as such.
void Write(const fs::path& file, const std::string& text) {
    std::error_code reason;
    try {
        files::SiblingFile written(file, [&](int error, const fs::path&) {
            reason.assign(error, std::generic_category());
            return Err(errnum::PathFileAccess, reason.message());
        });
        written.Write(text);
        written.Replace();
    } catch (const Err&) {
        throw fs::filesystem_error("cannot write the office profile", file, reason);
    }
}

}  // namespace

OfficeRelease ReadOfficeRelease(const fs::path& programDir) {
    if (programDir.empty()) return {};  // a program found on PATH: its installation is not known here
    const fs::path installation = programDir.parent_path();
    OfficeRelease release;
    release.version = VersionOfProductKey(RcValue(programDir / "bootstraprc", "ProductKey"));
    release.buildId = CleanBuildId(RcValue(programDir / "versionrc", "buildid"));
    release.extensionsToRegister = HoldsAnything(installation / "share" / "extensions") ||
                                   HoldsAnything(installation / "share" / "uno_packages" / "cache" / "uno_packages");
    return release;
}

void SeedProfile(const fs::path& profile, const OfficeRelease& release) {
    const fs::path user = profile / "user";
    fs::create_directories(user);
    if (!release.version.empty()) {
        // The version the office compares with its own to tell a first start, which runs the
        // graphics self-test for seconds.
        Write(user / "registrymodifications.xcu",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
              "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
              "<item oor:path=\"/org.openoffice.Setup/Product\"><prop oor:name=\"ooSetupLastVersion\" "
              "oor:op=\"fuse\"><value>" + release.version + "</value></prop></item>\n"
              "</oor:items>\n");
    }
    if (!release.buildId.empty() && !release.extensionsToRegister) {
        // A profile that names another build makes the office register the extensions again and
        // restart; with none to register, that restart loads nothing new.
        fs::create_directories(user / "extensions");
        Write(user / "extensions" / "buildid", release.buildId);
    }
}

}  // namespace pw::office
