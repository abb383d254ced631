// Outlook's text rules: folder and store names compare ignoring ASCII case; body lines end in CRLF.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/core/AsciiText.h"

namespace pw::outlook::sim {

inline bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

// Ignoring case first, then byte order, so that the order is total and the same on every machine.
inline bool NameBefore(std::string_view a, std::string_view b) {
    const bool less = std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                                   [](char x, char y) { return LowerAscii(x) < LowerAscii(y); });
    if (less) return true;
    return SameName(a, b) && a < b;
}

// The text without blanks and line ends around it; empty for none.
std::string Trimmed(const char* text);

// Every line end (LF, CR or CRLF) as CRLF: Outlook's bodies, and MIME's canonical form of text.
std::string ToCrLf(const std::string& text);

}  // namespace pw::outlook::sim
