#include "platform/core/ToInt16.h"

#include <limits>

#include "platform/core/Err.h"

namespace pw {

namespace {

template <class Int>
Int ToInteger(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) throw Err(errnum::TypeMismatch, "Type mismatch");
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);

    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) throw Err(errnum::TypeMismatch, "Type mismatch");
    constexpr long long kMin = std::numeric_limits<Int>::min();
    constexpr long long kMax = std::numeric_limits<Int>::max();
    long long value = 0;
    bool overflow = false;
    for (const char c : text) {
        if (c < '0' || c > '9') throw Err(errnum::TypeMismatch, "Type mismatch");
        // Keep reading once past the range: a later non-digit is still a type mismatch.
        if (!overflow) value = value * 10 + (c - '0');
        overflow = overflow || value > -kMin;
    }
    if (negative) value = -value;
    if (overflow || value < kMin || value > kMax) throw Err(errnum::Overflow, "Overflow");
    return static_cast<Int>(value);
}

}  // namespace

std::int16_t ToInt16(std::string_view text) { return ToInteger<std::int16_t>(text); }

std::int32_t ToInt32(std::string_view text) { return ToInteger<std::int32_t>(text); }

}  // namespace pw
