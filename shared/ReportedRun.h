// The one catch-and-report of a procedure: its body runs under its label, and what escapes is reported.
#pragma once

#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/core/Err.h"
#include "platform/core/Procedure.h"
#include "shared/ErrorReporter.h"

namespace pw {

// The labels name the modules the procedures were first written in ("Main.", "modMain.", "Export.",
// "Addin.", "MSOffice.", ...), not the files that hold them now: the label and the statement reached
// ("At Line") go into the user's error report and its mail, so they stay as they are.

namespace reported_run {

// A body takes the procedure when it moves the statement number; one that never does takes nothing
// and reports statement 0.
template <class F>
decltype(auto) Invoke(F& body, Procedure& proc) {
    if constexpr (std::is_invocable_v<F&, Procedure&>) return body(proc);
    else return body();
}

template <class F>
using Result = std::remove_cvref_t<decltype(Invoke(std::declval<F&>(), std::declval<Procedure&>()))>;

}  // namespace reported_run

// Runs `body(proc)` (or `body()`) for the procedure `label`; what escapes it is reported with the
// statement it had reached, and the caller goes on.
template <class F>
void RunReported(SharedObjects& so, std::string_view label, F&& body) noexcept {
    static_assert(std::is_void_v<reported_run::Result<F>>, "a body that gives a value needs a fallback");
    Procedure proc(label);
    try {
        reported_run::Invoke(body, proc);
    } catch (...) {
        ReportError(so, CaughtErr(), proc);
    }
}

// The same for a body that gives a value: what it returns, or `fallback` once it failed and was reported.
template <class F, class R = reported_run::Result<F>>
R RunReported(SharedObjects& so, std::string_view label, std::type_identity_t<R> fallback, F&& body) noexcept {
    Procedure proc(label);
    try {
        return reported_run::Invoke(body, proc);
    } catch (...) {
        ReportError(so, CaughtErr(), proc);
        return fallback;
    }
}

}  // namespace pw
