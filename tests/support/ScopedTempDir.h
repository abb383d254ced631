// A fresh folder under the system's temporary folder (or a folder given), removed with everything in
// it at the end.
#pragma once

#include <filesystem>
#include <set>
#include <string>

namespace pw::test {

class ScopedTempDir {
public:
    explicit ScopedTempDir(const std::filesystem::path& under = std::filesystem::temp_directory_path());
    ~ScopedTempDir();
    ScopedTempDir(const ScopedTempDir&) = delete;
    ScopedTempDir& operator=(const ScopedTempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The path of a name inside the folder, as text.
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// Whole-file helpers for checking what the code under test wrote.
void WriteAll(const std::filesystem::path& path, const std::string& bytes);
std::string ReadAll(const std::filesystem::path& path);
// The names of the entries directly inside a folder.
std::set<std::string> FilesIn(const std::filesystem::path& folder);

}  // namespace pw::test
