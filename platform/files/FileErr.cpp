#include "platform/files/FileErr.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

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
// What any other errno becomes.
constexpr Mapping kOther = {0, errnum::PathFileAccess, "Path/File access error"};

const Mapping& MappingOf(int error) {
    const auto* found = std::find_if(std::begin(kMappings), std::end(kMappings),
                                     [&](const Mapping& m) { return m.error == error; });
    return found == std::end(kMappings) ? kOther : *found;
}
}  // namespace

Err FileErrFromErrno(int error, const std::string& source) {
    const Mapping& m = MappingOf(error);
    return Err(m.number, m.description, source);
}

Err FileErrFromErrno(int error, const std::string& source, const std::filesystem::path& file) {
    const Mapping& m = MappingOf(error);
    return Err(m.number, std::string(m.description) + " (" + file.string() + ": " + std::strerror(error) + ")", source);
}

bool IsFileErr(const Err& err) {
    return err.number() == kOther.number ||
           std::any_of(std::begin(kMappings), std::end(kMappings), [&](const Mapping& m) { return m.number == err.number(); });
}

}  // namespace pw::files
