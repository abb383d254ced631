#include "tools/outlookhost/ProfileLock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "platform/core/Err.h"

namespace pw::host {

namespace {

namespace fs = std::filesystem;

// Close-on-exec: the programs the add-in starts hold no part of the lock, so it ends with this
// process, and a program that outlives it keeps no second Outlook out.
files::UniqueFd OpenLockFile(const fs::path& profile) {
    std::error_code error;
    fs::create_directories(profile, error);
    if (error) throw Err(errnum::PathNotFound, "Cannot make the profile folder " + profile.string() + ": " + error.message());
    const fs::path file = profile / ProfileLock::kFileName;
    files::UniqueFd fd(::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd) throw Err(errnum::PathFileAccess, "Cannot open " + file.string() + ": " + std::strerror(errno));
    return fd;
}

}  // namespace

ProfileLock::ProfileLock(const fs::path& profile) : fd_(OpenLockFile(profile)) {
    int locked = 0;
    while ((locked = ::flock(fd_.get(), LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (locked == 0) return;
    if (errno == EWOULDBLOCK)
        throw Err(errnum::PathFileAccess, "Outlook is already running on the profile " + profile.string() +
                                              ": it runs once per profile; quit that Outlook first");
    throw Err(errnum::PathFileAccess,
              "Cannot lock " + (profile / kFileName).string() + ": " + std::strerror(errno));
}

}  // namespace pw::host
