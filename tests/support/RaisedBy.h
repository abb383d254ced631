// The error a call raised, for tests of which error a member raises.
#pragma once

#include <gtest/gtest.h>

#include <utility>

#include "platform/core/Err.h"

namespace pw::test {

// The error the call raised; when it raised nothing, a test failure and an error numbered 0.
template <class F>
Err RaisedBy(F&& call) {
    try {
        std::forward<F>(call)();
    } catch (const Err& err) {
        return err;
    }
    ADD_FAILURE() << "nothing was raised";
    return Err(0, "");
}

}  // namespace pw::test
