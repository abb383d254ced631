// The one guard at the add-in's boundary: no error of the add-in ever reaches the host as an exception.
#pragma once

#include <memory>
#include <string_view>

#include "platform/com/Dispatch.h"
#include "platform/com/HResult.h"
#include "platform/core/Err.h"
#include "shared/ReportedRun.h"

namespace pw {

// Runs `body` for a call of the host. What escapes the add-in's own handling is reported under
// `label`, as the add-in reports any error, and the host gets E_FAIL.
template <class F>
com::HRESULT GuardHostCall(SharedObjects& so, std::string_view label, F&& body) noexcept {
    return RunReported(so, label, com::E_FAIL, [&] {
        body();
        return com::S_OK;
    });
}

// For a callback whose errors go back to the caller on purpose: the host gets the error's text, the
// user no box.
template <class F>
com::HRESULT GuardCallback(com::ExcepInfo* error, F&& body) noexcept {
    try {
        body();
        return com::S_OK;
    } catch (...) {
        if (error) {
            const Err err = CaughtErr();
            *error = com::ExcepInfo{err.number(), err.description(), err.source()};
        }
        return com::DISP_E_EXCEPTION;
    }
}

// The handler of a host event for an object of the add-in that may be released while the handler
// runs (a wrapper removing itself on its window's close, a popup removed during its own click): the
// handler holds the object until `body(object, args...)` returns, does nothing once the object is
// gone, and reports under `label` what escapes it, so the host never sees an exception.
template <class T, class Body>
auto GuardedHandler(SharedObjects& so, const std::shared_ptr<T>& object, std::string_view label, Body body) {
    return [&so, weak = std::weak_ptr<T>(object), label, body](auto&&... args) {
        if (const auto held = weak.lock()) GuardHostCall(so, label, [&] { body(*held, args...); });
    };
}

}  // namespace pw
