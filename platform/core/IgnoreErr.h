// The explicit "errors ignored" step: run one step, swallow its error, hand back what it gave.
#pragma once

#include <optional>
#include <string_view>
#include <type_traits>

namespace pw {

// Runs `step`; when it throws, the error is dropped on purpose and the result is empty, so the
// following steps must check it. `what` names the step where a reader greps for ignored errors.
// A void step gives true when it ran through, false when it failed.
template <class F>
auto IgnoreErr([[maybe_unused]] std::string_view what, F&& step) noexcept {
    using R = std::invoke_result_t<F>;
    if constexpr (std::is_void_v<R>) {
        try {
            step();
            return true;
        } catch (...) {
            return false;
        }
    } else {
        try {
            return std::optional<R>(step());
        } catch (...) {
            return std::optional<R>();
        }
    }
}

}  // namespace pw
