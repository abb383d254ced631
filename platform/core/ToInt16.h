// Text to a 16- or 32-bit integer, raising the platform's conversion errors.
#pragma once

#include <cstdint>
#include <string_view>

namespace pw {

// Decimal integer text with an optional sign; blanks around it are allowed. Raises error 13
// (type mismatch) when the text is not such a number and error 6 (overflow) when it lies outside
// -32768 to 32767.
std::int16_t ToInt16(std::string_view text);

// The same for the range of a 32-bit integer.
std::int32_t ToInt32(std::string_view text);

}  // namespace pw
