// The errors the simulated Outlook raises, with the numbers and texts Outlook raises them with.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Err.h"

namespace pw::outlook::sim {

inline constexpr const char* kOutlookSource = "Microsoft Outlook";

namespace olerr {
inline constexpr std::int32_t NotFound = -2147221233;         // MAPI_E_NOT_FOUND
inline constexpr std::int32_t IndexOutOfBounds = -2147352565;  // DISP_E_BADINDEX
inline constexpr std::int32_t OperationFailed = -2147467259;   // E_FAIL
inline constexpr std::int32_t InvalidArgument = -2147024809;   // E_INVALIDARG
}  // namespace olerr

inline Err NotFound(const std::string& what) {
    return Err(olerr::NotFound, "The attempted operation failed.  An object could not be found. (" + what + ")",
               kOutlookSource);
}

inline Err IndexOutOfBounds(int index) {
    return Err(olerr::IndexOutOfBounds, "Array index out of bounds. (" + std::to_string(index) + ")", kOutlookSource);
}

inline Err OperationFailed(const std::string& why) {
    return Err(olerr::OperationFailed, "The operation failed. " + why, kOutlookSource);
}

// A member the item's kind does not have, raised as automation raises it for a missing member.
inline Err NotSupported(const std::string& member) {
    return Err(errnum::ObjectDoesNotSupport, "Object doesn't support this property or method (" + member + ")",
               kOutlookSource);
}

inline Err InvalidArgument(const std::string& why) {
    return Err(olerr::InvalidArgument, "The parameter is incorrect. " + why, kOutlookSource);
}

}  // namespace pw::outlook::sim
