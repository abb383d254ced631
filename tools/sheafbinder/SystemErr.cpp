#include "tools/sheafbinder/SystemErr.h"

#include <cerrno>
#include <cstring>

namespace pw::sheafbinder {

Err SystemErr(const std::string& what, int error) {
    std::int32_t number = errnum::Unknown;
    switch (error) {
        case ENOENT:
        case ENOTDIR: number = errnum::PathNotFound; break;
        case EACCES:
        case EPERM:
        case EROFS: number = errnum::PermissionDenied; break;
        default: break;
    }
    return Err(number, what + ": " + std::strerror(error), "SheafBinder");
}

}  // namespace pw::sheafbinder
