// Names parameterized cases after what they mean, and prints the texts of cases with every byte shown.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Unicode.h"

namespace pw::test {

// Names a case after its `name` member, which says in letters, digits and underscores what the case
// is about ("TrailingBackslash", "EmptyPath"). GoogleTest refuses, when the suite is set up, a name of
// other characters and a name given twice.
struct CaseName {
    template <class T>
    std::string operator()(const testing::TestParamInfo<T>& info) const {
        return std::string(info.param.name);
    }
};

// The text in double quotes as a reader of a failure needs it: backslashes, quotes, control bytes and
// the bytes of text that is not UTF-8 written out ("\r", "\t", "\x1B", "\xE4"); UTF-8 text kept as it
// reads.
inline std::string Quoted(std::string_view text) {
    const bool utf8 = IsValidUtf8(text);
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '\\': out += "\\\\"; continue;
            case '"': out += "\\\""; continue;
            case '\r': out += "\\r"; continue;
            case '\n': out += "\\n"; continue;
            case '\t': out += "\\t"; continue;
            default: break;
        }
        if (byte < 0x20 || byte == 0x7F || (byte >= 0x80 && !utf8)) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            out += hex;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// A text a case may leave out: nullptr is shown as such rather than as an empty text.
inline std::string Quoted(const char* text) { return text ? Quoted(std::string_view(text)) : std::string("nullptr"); }

// Texts in braces, each quoted: {"a", "b"}.
inline std::string QuotedList(const std::vector<std::string>& texts) {
    std::string out = "{";
    for (const std::string& text : texts) out += (out.size() > 1 ? ", " : "") + Quoted(text);
    return out + "}";
}

}  // namespace pw::test
