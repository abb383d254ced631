#include "platform/imaging/ImagingErrors.h"

#include <cerrno>
#include <cstring>

namespace pw::imaging {

Err FileErr(int errnoValue, const std::string& what, const std::string& source) {
    const std::string detail = " (" + what + ": " + std::strerror(errnoValue) + ")";
    if (errnoValue == ENOENT || errnoValue == ENOTDIR) return Err(errnum::FileNotFound, "File not found" + detail, source);
    return Err(errnum::PathFileAccess, "Path/File access error" + detail, source);
}

Err InvalidPicture(const std::string& detail, const std::string& source) {
    return Err(kInvalidPicture, "Invalid picture" + (detail.empty() ? std::string() : " (" + detail + ")"), source);
}

}  // namespace pw::imaging
