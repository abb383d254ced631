#include "platform/files/FileErr.h"

#include <cerrno>

namespace pw::files {

namespace {
struct Mapping {
    int error;
    std::int32_t number;
    const char* description;
};

// errno values on the left, the runtime's own numbers and texts on the right.
constexpr Mapping kMappings[] = {
    {ENOENT, errnum::FileNotFound, "File not found"},
    {ENOTDIR, errnum::PathNotFound, "Path not found"},
    {EACCES, errnum::PermissionDenied, "Permission denied"},
    {EPERM, errnum::PermissionDenied, "Permission denied"},
    {EROFS, errnum::PermissionDenied, "Permission denied"},
    {ETXTBSY, errnum::PermissionDenied, "Permission denied"},
    {EBUSY, errnum::PermissionDenied, "Permission denied"},
    {EEXIST, errnum::FileAlreadyExists, "File already exists"},
    {ENOSPC, errnum::DiskFull, "Disk full"},
    {EDQUOT, errnum::DiskFull, "Disk full"},
    {EIO, errnum::DeviceIO, "Device I/O error"},
    {ENAMETOOLONG, errnum::BadFileName, "Bad file name or number"},
    {EISDIR, errnum::PathFileAccess, "Path/File access error"},
};
}  // namespace

Err FileErrFromErrno(int error, const std::string& source) {
    for (const auto& m : kMappings) {
        if (m.error == error) return Err(m.number, m.description, source);
    }
    return Err(errnum::PathFileAccess, "Path/File access error", source);
}

}  // namespace pw::files
