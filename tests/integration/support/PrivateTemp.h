// The private temporary folder a program started with TMPDIR set works in, made as it makes it,
// so that a test can place there what the add-in would have left for the run.
#pragma once

#include <unistd.h>

#include <filesystem>

#include "platform/files/PrivateFolder.h"
#include "platform/files/TempPath.h"

namespace pw::test {

inline std::filesystem::path PrivateTempIn(const std::filesystem::path& tmpdir) {
    const std::string folder = files::PrivateTempFolderFor(tmpdir.c_str(), ::geteuid());
    files::EnsurePrivateFolder(folder, ::geteuid());
    return folder;
}

}  // namespace pw::test
