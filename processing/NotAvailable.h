// What a run step that this build cannot do yet raises: a clear report, never a silent success.
#pragma once

#include <string>

#include "platform/core/Err.h"

namespace pw {

inline Err NotAvailable(const std::string& what) {
    return Err(errnum::Unknown, what + " is not available in this build.", "QLXParchwise");
}

}  // namespace pw
