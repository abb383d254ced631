#include "platform/files/DataUrl.h"

#include <glib.h>

#include <fstream>
#include <iterator>
#include <memory>

namespace pw::files {

namespace {

std::string_view MediaTypeOf(std::string_view bytes) {
    static constexpr std::pair<std::string_view, std::string_view> kSignatures[] = {
        {"\x89PNG", "image/png"},    {"\xFF\xD8\xFF", "image/jpeg"},          {"GIF8", "image/gif"},
        {"BM", "image/bmp"},         {std::string_view("II*\0", 4), "image/tiff"}, {std::string_view("MM\0*", 4), "image/tiff"},
    };
    for (const auto& [signature, type] : kSignatures)
        if (bytes.starts_with(signature)) return type;
    return "application/octet-stream";
}

}  // namespace

std::string DataUrl(std::string_view bytes) {
    std::unique_ptr<gchar, decltype(&g_free)> encoded(
        g_base64_encode(reinterpret_cast<const guchar*>(bytes.data()), bytes.size()), &g_free);
    return "data:" + std::string(MediaTypeOf(bytes)) + ";base64," + encoded.get();
}

std::optional<std::string> DataUrlOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return DataUrl(bytes);
}

}  // namespace pw::files
