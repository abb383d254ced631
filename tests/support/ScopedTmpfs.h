// A small file system in memory, mounted on a fresh folder for one test: a disk that fills up for real.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/ScopedTempDir.h"

namespace pw::test {

// Mounting needs rights a test run may not have (no root, a container without them): refused() then
// says why, and the test skips.
class ScopedTmpfs {
public:
    explicit ScopedTmpfs(std::size_t bytes);
    // Unmounts, also when the test failed; the folder goes with the temporary folder it lies in.
    ~ScopedTmpfs();
    ScopedTmpfs(const ScopedTmpfs&) = delete;
    ScopedTmpfs& operator=(const ScopedTmpfs&) = delete;

    const std::optional<std::string>& refused() const { return refused_; }
    const std::filesystem::path& path() const { return path_; }

    // Fills the disk with a file "filler" at its root until no byte more fits, so that the next write
    // of any file finds it full; folders and empty files can still be made.
    void FillUp() const;

private:
    ScopedTempDir dir_;
    std::filesystem::path path_;
    std::optional<std::string> refused_;
};

}  // namespace pw::test
