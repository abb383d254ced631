// The ASCII rules of machine text: hex digits, percent escapes and the letter case of names, schemes
// and tags, where every byte above 0x7F is data that stays as it is.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pw {

// 0 to 15 for a hex digit of either case; -1 for any other byte.
int HexDigitValue(char c);

// The byte the two hex digits at `at` and `at + 1` spell; nothing when there are not two there.
std::optional<char> HexByteAt(std::string_view text, std::size_t at);

// Each "%XX" replaced by its byte; a "%" without two hex digits after it stays as it is.
std::string PercentDecoded(std::string_view text);

// A to Z as a to z; every other byte as it is, whatever the process's locale.
constexpr char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
std::string LowerAscii(std::string_view text);

}  // namespace pw
