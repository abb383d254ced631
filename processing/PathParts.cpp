#include "processing/PathParts.h"

#include "shared/FileNames.h"

namespace pw {

std::string GetFolderPart(std::string_view path) {
    const auto separator = path.find_last_of("\\/");
    return separator == std::string_view::npos ? std::string() : std::string(path.substr(0, separator + 1));
}

std::string GetBareExtension(std::string_view path) {
    const auto point = path.rfind('.');
    return std::string(point == std::string_view::npos ? path : path.substr(point + 1));
}

std::string GetFileBaseName(std::string_view path) {
    std::string name = GetFileNameFromPath(path);
    if (name.empty()) name = path;
    const auto point = name.rfind('.');
    return point == std::string::npos ? name : name.substr(0, point);
}

}  // namespace pw
