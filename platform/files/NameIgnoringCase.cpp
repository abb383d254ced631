#include "platform/files/NameIgnoringCase.h"

#include <set>
#include <system_error>

#include "platform/core/Unicode.h"

namespace pw::files {

std::optional<std::filesystem::path> FindIgnoringCase(const std::filesystem::path& path) {
    std::error_code error;
    if (std::filesystem::exists(path, error)) return path;
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    const std::string wanted = FoldCase(path.filename().string());
    std::set<std::filesystem::path> matches;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (FoldCase(it->path().filename().string()) == wanted) matches.insert(it->path());
    }
    if (matches.empty()) return std::nullopt;
    return *matches.begin();
}

}  // namespace pw::files
