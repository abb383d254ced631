// Stands in for the Windows registry: one .reg text file in the profile folder, which several
// processes read and write at the same time without losing each other's values.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/files/DiskWrites.h"
#include "platform/registry/Registry.h"

namespace pw::registry {

// <profile>/registry.reg, in the form described in RegText.h.
std::filesystem::path HiveFile(const std::filesystem::path& profileFolder);

// The folder is created on the first write. A file that is not a registry file is never changed:
// every call that needs its content gives ERROR_REGISTRY_CORRUPT until it is mended by hand. The hive
// is replaced whole or not at all, through `disk`; a hive that is a link is written through.
std::unique_ptr<Registry> MakeFileRegistry(const std::filesystem::path& profileFolder,
                                           files::DiskWrites& disk = files::RealDiskWrites());

}  // namespace pw::registry
