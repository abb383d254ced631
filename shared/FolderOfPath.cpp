#include "shared/FolderOfPath.h"

#include "platform/files/PathStyle.h"
#include "shared/FileNames.h"

namespace pw {

std::string GetFolderOfPath(std::string_view path) {
    const std::string stripped = StripTrailingSlash(path);
    const auto slash = stripped.rfind(files::kPathSeparator);
    return slash == std::string::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

}  // namespace pw
