// What a new office profile holds before the office first starts on it, so that the start does none
// of a first start's work: no graphics self-test, no restart after registering extensions.
#pragma once

#include <filesystem>
#include <string>

namespace pw::office {

// The installed office's release, as a profile records it.
struct OfficeRelease {
    // "7.4": the version a profile records as the last one started; empty when unknown.
    std::string version;
    // "40(Build:2)": the build a profile has registered the extensions of; empty when unknown.
    std::string buildId;
    // Bundled or shared extensions that a first start registers and then restarts to load.
    bool extensionsToRegister = false;
};

// Read from the office's program folder and the installation around it; what cannot be read stays empty.
OfficeRelease ReadOfficeRelease(const std::filesystem::path& programDir);

// Makes `profile` (the office's user installation) a profile the office has started on before.
// What is unknown is left out, and the office then does that part of a first start itself; the
// build is left out while there are extensions to register, so that they are loaded as usual.
// Raises std::filesystem::filesystem_error when the profile cannot be written.
void SeedProfile(const std::filesystem::path& profile, const OfficeRelease& release);

}  // namespace pw::office
