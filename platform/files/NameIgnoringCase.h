// Finding a file as a file system that ignores letter case finds it.
#pragma once

#include <filesystem>
#include <optional>

namespace pw::files {

// The file or folder at `path` when it exists; otherwise the first entry of the same folder (in
// name order) whose name differs from the path's last element only in letter case; nothing when
// there is neither.
std::optional<std::filesystem::path> FindIgnoringCase(const std::filesystem::path& path);

}  // namespace pw::files
