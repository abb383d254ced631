#include "platform/files/LiesInside.h"

#include <algorithm>
#include <filesystem>
#include <iterator>

namespace pw::files {

bool LiesInside(const std::string& path, const std::string& folder) {
    std::error_code ec;
    const auto file = std::filesystem::weakly_canonical(path, ec);
    if (ec || path.empty()) return false;
    const auto root = std::filesystem::weakly_canonical(folder, ec);
    if (ec || folder.empty()) return false;
    auto [rootEnd, fileIt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    // A trailing separator leaves an empty last element on the folder.
    const bool underRoot = rootEnd == root.end() || (std::next(rootEnd) == root.end() && rootEnd->empty());
    return underRoot && fileIt != file.end() && !fileIt->empty();
}

}  // namespace pw::files
