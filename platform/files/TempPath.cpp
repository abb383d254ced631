#include "platform/files/TempPath.h"

#include <cstdlib>

#include "platform/files/PathStyle.h"

namespace pw::files {

std::string TempPathFor(const char* tmpdir) {
    std::string folder = tmpdir && *tmpdir ? tmpdir : "/tmp";
    while (folder.size() > 1 && folder.back() == kPathSeparator) folder.pop_back();
    if (folder.back() != kPathSeparator) folder.push_back(kPathSeparator);
    return folder;
}

std::string GetTempPathA() { return TempPathFor(std::getenv("TMPDIR")); }

std::string TemporaryFolderFromEnvironment() {
    std::string folder = GetTempPathA();
    if (folder.size() > 1) folder.pop_back();
    return folder;
}

}  // namespace pw::files
