#include "tools/sheafbinder/TargetLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "tools/sheafbinder/SystemErr.h"

namespace pw::sheafbinder {

namespace {
bool SameFile(int fd, const std::filesystem::path& path) {
    struct stat held {}, named {};
    return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}
}  // namespace

TargetLock::TargetLock(const std::filesystem::path& target) : lockPath_(target.string() + ".lock") {
    for (;;) {
        fd_ = ::open(lockPath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd_ < 0) throw SystemErr("cannot write " + target.string(), errno);
        int locked;
        while ((locked = ::flock(fd_, LOCK_EX)) != 0 && errno == EINTR) {
        }
        if (locked != 0) {
            const int error = errno;
            ::close(fd_);
            throw SystemErr("cannot lock " + target.string(), error);
        }
        // The holder before us may have removed the file we waited on; only the file that still
        // carries the name excludes the others.
        if (SameFile(fd_, lockPath_)) return;
        ::close(fd_);
    }
}

TargetLock::~TargetLock() {
    ::unlink(lockPath_.c_str());
    ::close(fd_);
}

}  // namespace pw::sheafbinder
