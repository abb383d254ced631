#include "platform/office/PictureScope.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "platform/core/AsciiText.h"
#include "platform/files/FileUrl.h"
#include "platform/office/PageScanner.h"

namespace pw::office {

namespace {

namespace fs = std::filesystem;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The scheme of an absolute address, lower case; empty for a relative one.
std::string SchemeOf(std::string_view address) {
    const std::size_t colon = address.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    const std::string_view scheme = address.substr(0, colon);
    const bool valid = std::isalpha(static_cast<unsigned char>(scheme[0])) &&
                       std::all_of(scheme.begin(), scheme.end(), [](char c) {
                           return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '.' || c == '-';
                       });
    return valid ? LowerAscii(scheme) : std::string();
}

// The path a file: or relative address names, still percent-encoded; nothing when it names another machine.
std::optional<std::string_view> PathPart(std::string_view address, const std::string& scheme) {
    if (scheme.empty()) {
        if (address.substr(0, 2) == "//") return std::nullopt;
    } else {
        address.remove_prefix(scheme.size() + 1);
        if (address.substr(0, 2) == "//") {
            const std::size_t slash = address.find('/', 2);
            if (slash == std::string_view::npos) return std::nullopt;
            const std::string host = LowerAscii(address.substr(2, slash - 2));
            if (!host.empty() && host != "localhost") return std::nullopt;
            address.remove_prefix(slash);
        }
        if (address.empty() || address.front() != '/') return std::nullopt;
    }
    return address.substr(0, address.find_first_of("?#"));
}

bool IsInside(const fs::path& file, const fs::path& folder) {
    auto f = file.begin();
    for (auto d = folder.begin(); d != folder.end(); ++d, ++f)
        if (f == file.end() || *f != *d) return false;
    return f != file.end();
}

fs::path Canonical(const fs::path& path) {
    std::error_code error;
    fs::path canonical = fs::weakly_canonical(path, error);
    return error ? fs::path() : canonical;
}

}  // namespace

PictureScope::PictureScope(const fs::path& page)
    : pageFolder_(fs::absolute(page).parent_path()),
      folder_(Canonical(pageFolder_ / (page.stem().string() + "_files"))) {}

std::optional<std::string> PictureScope::Admit(std::string_view address, const fs::path& base) const {
    if (SchemeOf(Trimmed(address)) == "data") return std::string(Trimmed(address));
    const std::optional<fs::path> file = FileInside(address, base);
    if (!file) return std::nullopt;
    return files::FileUrl(*file);
}

std::optional<fs::path> PictureScope::FileInside(std::string_view address, const fs::path& base) const {
    address = Trimmed(address);
    const std::string scheme = SchemeOf(address);
    if (!scheme.empty() && scheme != "file") return std::nullopt;
    const std::optional<std::string_view> encoded = PathPart(address, scheme);
    if (!encoded || encoded->empty()) return std::nullopt;
    const std::string path = PercentDecoded(*encoded);
    if (path.find('\0') != std::string::npos) return std::nullopt;
    const fs::path file = Canonical(path.front() == '/' ? fs::path(path) : fs::absolute(base) / path);
    if (folder_.empty() || file.empty() || !IsInside(file, folder_)) return std::nullopt;
    return file;
}

}  // namespace pw::office
