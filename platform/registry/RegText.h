// The hive's file form: the registry editor's export text, "Windows Registry Editor Version 5.00".
//
// The file is UTF-8. Each key is a section "[HKEY_CURRENT_USER\Software\...]", listed after the keys
// above it; the roots are listed only when they hold values. Each value is one line "name"=data, the
// default value's name is @, and "\" and the double quote are written \\ and \" inside quotes.
// Data are written as the registry editor writes them:
//   REG_SZ      "text"          the text without a terminating NUL; when the value holds anything a
//                               quoted line cannot carry unchanged (a control character such as TAB,
//                               CR or LF, a NUL, an odd byte count, a broken surrogate pair), it is
//                               written hex(1): with its exact UTF-16LE bytes instead.
//   REG_DWORD   dword:0000000a  eight hex digits; a REG_DWORD that is not four bytes goes as hex(4):.
//   REG_BINARY  hex:01,02       and any other type N as hex(N): with its bytes.
// Long hex lists continue on the next line after ",\", indented by two blanks. Lines starting with ";"
// are comments. Deleting entries ([-key], "name"=-) has no meaning in a hive and makes the text invalid.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/registry/Hive.h"

namespace pw::registry {

inline constexpr std::string_view kRegTextHeader = "Windows Registry Editor Version 5.00";

struct ParsedHive {
    std::optional<Hive> hive;  // empty when the text is not a registry file
    std::size_t line = 0;      // else: the first line that is not understood, counted from 1
    std::string problem;
};

// An empty text is an empty hive.
ParsedHive ParseRegText(std::string_view text);
std::string FormatRegText(const Hive& hive);

}  // namespace pw::registry
