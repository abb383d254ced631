#include "platform/files/TempPath.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/files/PathStyle.h"
#include "platform/files/PrivateFolder.h"

namespace pw::files {

std::string TempPathFor(const char* tmpdir) {
    std::string folder = tmpdir && *tmpdir ? tmpdir : "/tmp";
    while (folder.size() > 1 && folder.back() == kPathSeparator) folder.pop_back();
    if (folder.back() != kPathSeparator) folder.push_back(kPathSeparator);
    return folder;
}

std::string PrivateTempFolderFor(const char* tmpdir, uid_t uid) {
    return TempPathFor(tmpdir) + "parchwise-" + std::to_string(uid);
}

std::string TemporaryFolderFromEnvironment() { return PrivateTempFolderFor(std::getenv("TMPDIR"), ::geteuid()); }

std::string GetTempPathA() {
    const std::string folder = TemporaryFolderFromEnvironment();
    EnsurePrivateFolder(folder, ::geteuid());
    return folder + kPathSeparator;
}

}  // namespace pw::files
