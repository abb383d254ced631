#include "platform/files/WriteAccess.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pw::files {

namespace {
// More than a page converted from a mail takes.
constexpr unsigned long long kRoomForADocument = 1024 * 1024;
}  // namespace

bool NearlyFull(const std::string& path) {
    struct statvfs status {};
    if (::statvfs(path.c_str(), &status) != 0) return false;
    return static_cast<unsigned long long>(status.f_bavail) * status.f_frsize < kRoomForADocument;
}

std::optional<std::string> WhyNotWritable(const std::string& path, bool folder) {
    struct stat status {};
    const auto failed = [] { return "cannot be written (" + std::string(std::strerror(errno)) + ")"; };
    if (::stat(path.c_str(), &status) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return "does not exist";
        return failed();
    }
    if (folder && !S_ISDIR(status.st_mode)) return "is not a folder";
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return "is read-only";
    if (::access(path.c_str(), folder ? W_OK | X_OK : W_OK) != 0) {
        if (errno == EACCES || errno == EROFS) return "is read-only";
        return failed();
    }
    return std::nullopt;
}

}  // namespace pw::files
