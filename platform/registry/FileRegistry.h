// Stands in for the Windows registry: one .reg text file in the profile folder, which several
// processes read and write at the same time without losing each other's values.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/registry/Registry.h"

namespace pw::registry {

// <profile>/registry.reg, in the form described in RegText.h.
std::filesystem::path HiveFile(const std::filesystem::path& profileFolder);

// The folder is created on the first write. A file that is not a registry file is never changed:
// every call that needs its content gives ERROR_REGISTRY_CORRUPT until it is mended by hand.
std::unique_ptr<Registry> MakeFileRegistry(const std::filesystem::path& profileFolder);

}  // namespace pw::registry
