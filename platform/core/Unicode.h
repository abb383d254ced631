// UTF-8 text to and from the UTF-16 of the platform's wide-character calls, and letter-case folding.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pw {

// Malformed sequences become U+FFFD; well-formed text converts both ways without loss.
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

// UTF-16 as little-endian bytes, the layout of wide text in the platform's binary data. An odd last
// byte is dropped when reading.
std::vector<std::uint8_t> Utf16LeBytes(std::u16string_view text);
std::u16string Utf16FromLeBytes(const std::uint8_t* bytes, std::size_t size);

bool IsValidUtf8(std::string_view text);
// The code point of the well-formed UTF-8 sequence at `pos`, moving `pos` past it; nothing, and `pos`
// one byte on, for a malformed one (an overlong form or a surrogate among them).
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& pos);
// No unpaired surrogate.
bool IsValidUtf16(std::u16string_view text);

// The text with every letter in lower case (simple Unicode case mapping): the key two texts share when
// they differ only in letter case, as the platform's text-compare mode and registry names match, and
// the order of its text-compare sorts. Bytes that are not UTF-8 pass unchanged.
std::string FoldCase(std::string_view text);
inline bool TextEqual(std::string_view a, std::string_view b) { return FoldCase(a) == FoldCase(b); }

}  // namespace pw
