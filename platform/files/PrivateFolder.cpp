#include "platform/files/PrivateFolder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/core/Err.h"
#include "platform/files/FileErr.h"

namespace pw::files {

namespace {

constexpr const char* kSource = "GetTempPath";

Err Refused(const std::string& folder, const char* reason) {
    return Err(errnum::PermissionDenied, "The temporary folder " + folder + " is refused: " + reason + ".", kSource);
}

Err SystemFailure(const std::string& folder, const char* what, int error) {
    const Err mapped = FileErrFromErrno(error, kSource);
    return Err(mapped.number(), "The temporary folder " + folder + " " + what + ": " + std::strerror(error) + ".",
               kSource);
}

}  // namespace

void EnsurePrivateFolder(const std::string& folder, uid_t owner) {
    if (::mkdir(folder.c_str(), 0700) == 0) {
        // The umask may have taken the owner's own rights away.
        if (::chmod(folder.c_str(), 0700) != 0) throw SystemFailure(folder, "cannot be made", errno);
    } else if (errno != EEXIST) {
        throw SystemFailure(folder, "cannot be made", errno);
    }
    // lstat, not stat: a link planted under the name is refused, never followed.
    struct stat status {};
    if (::lstat(folder.c_str(), &status) != 0) throw SystemFailure(folder, "cannot be examined", errno);
    if (S_ISLNK(status.st_mode)) throw Refused(folder, "it is a link");
    if (!S_ISDIR(status.st_mode)) throw Refused(folder, "it is not a folder");
    if (status.st_uid != owner) throw Refused(folder, "it belongs to another user");
    if ((status.st_mode & 077) != 0) throw Refused(folder, "other users have access to it");
}

}  // namespace pw::files
