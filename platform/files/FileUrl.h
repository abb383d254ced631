// The file: address of a local path, as a page or the office is given it.
#pragma once

#include <filesystem>
#include <string>

namespace pw::files {

// "file://" and the absolute path, each byte outside the unreserved set and "/" percent-encoded,
// so that spaces, quotes, "&", "#" and UTF-8 bytes can stand in any address or attribute.
std::string FileUrl(const std::filesystem::path& path);

}  // namespace pw::files
