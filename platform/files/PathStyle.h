// File-system paths: the one place that knows the platform's separator.
#pragma once

#include <string>
#include <string_view>

namespace pw::files {

// Where the system writes "folder\name" for a file-system path, the code writes PathJoin(folder, name).
// Outlook folder paths are not file-system paths and keep their backslashes.
inline constexpr char kPathSeparator = '/';

// The folder, one separator and the name, joined as they are: nothing is added or removed.
std::string PathJoin(std::string_view folder, std::string_view name);

}  // namespace pw::files
