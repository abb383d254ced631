#include "platform/files/PathStyle.h"

namespace pw::files {

std::string PathJoin(std::string_view folder, std::string_view name) {
    std::string path;
    path.reserve(folder.size() + 1 + name.size());
    path.append(folder);
    path.push_back(kPathSeparator);
    path.append(name);
    return path;
}

}  // namespace pw::files
