#include "shared/FileNames.h"

#include "platform/files/PathStyle.h"
#include "shared/FileModule.h"

namespace pw {

namespace {
bool IsSlash(char c) { return c == '\\' || c == '/'; }
}  // namespace

std::string StripTrailingSlash(std::string_view path) {
    if (!path.empty() && IsSlash(path.back())) path.remove_suffix(1);
    return std::string(path);
}

std::string GetFileNameFromPath(std::string_view path) {
    const auto slash = path.find_last_of("\\/");
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(slash + 1));
}

std::string GetFileExtension(std::string_view path) {
    const auto slash = path.rfind(files::kPathSeparator);
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const auto point = name.rfind('.');
    if (point == std::string_view::npos || point + 1 == name.size()) return {};
    return std::string(name.substr(point));
}

std::string GetFolderOfPath(std::string_view path) {
    const auto slash = StripTrailingSlash(path).rfind(files::kPathSeparator);
    return slash == std::string::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string GetLastPathElement(std::string_view path) {
    const std::string stripped = StripTrailingSlash(path);
    const auto slash = stripped.rfind(files::kPathSeparator);
    return slash == std::string::npos ? stripped : stripped.substr(slash + 1);
}

std::string RemoveControlCharacters(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) continue;
        // U+0080 to U+009F are encoded as C2 80 to C2 9F.
        if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            ++i;
            continue;
        }
        kept.push_back(text[i]);
    }
    return kept;
}

std::string CapNameLength(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return std::string(text);
    std::size_t cut = maxBytes;
    // Step back over continuation bytes (10xxxxxx) to the start of the character that would be split.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut));
}

std::string StripFileNameChars(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text) {
        if (c == ':') clean.push_back('-');
        else if (std::string_view("?/\\*<>|\"").find(c) == std::string_view::npos) clean.push_back(c);
    }
    return CapNameLength(RemoveControlCharacters(clean));
}

std::string CleanFileName(Random& random, std::string_view text) {
    std::string clean = StripFileNameChars(text);
    if (clean.empty()) clean = std::to_string(RandomNumber(random, 100000, 999999));
    return clean;
}

}  // namespace pw
