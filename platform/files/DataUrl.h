// The data: address of a file, so that a page can carry a picture inside itself.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pw::files {

// "data:", the media type the bytes show they are (PNG, JPEG, GIF, BMP, TIFF, else
// application/octet-stream), ";base64," and the bytes in base64.
std::string DataUrl(std::string_view bytes);

// The file's data: address; nothing when it cannot be read.
std::optional<std::string> DataUrlOf(const std::filesystem::path& file);

}  // namespace pw::files
