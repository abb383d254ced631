// An object reference the code is about to use: raises error 91 when it is empty, as the platform does.
#pragma once

#include "platform/core/Err.h"

namespace pw {

template <class Pointer>
auto& Deref(const Pointer& p) {
    if (!p) throw ObjectNotSet();
    return *p;
}

}  // namespace pw
