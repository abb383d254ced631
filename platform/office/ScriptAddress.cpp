#include "platform/office/ScriptAddress.h"

#include <string>
#include <utility>

namespace pw::office {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Beyond ASCII nothing is of a scheme: every such character reads as one that is in none.
constexpr char kOutsideAscii = '\x7f';

char AsciiOf(unsigned long code) { return code < 0x80 ? static_cast<char>(code) : kOutsideAscii; }

// The character a reference at text[at] == '&' stands for, and the bytes it takes; none when the
// "&" is text. Only what can stand in a scheme or its ":" matters here.
struct Reference {
    char character = '&';
    std::size_t length = 1;
};

Reference ReferenceAt(std::string_view text, std::size_t at) {
    if (at + 2 < text.size() && text[at + 1] == '#') {
        const bool hex = text[at + 2] == 'x' || text[at + 2] == 'X';
        std::size_t i = at + (hex ? 3 : 2);
        const std::size_t digits = i;
        unsigned long code = 0;
        for (; i < text.size() && (hex ? HexValue(text[i]) >= 0 : IsDigit(text[i])); ++i) {
            const int digit = hex ? HexValue(text[i]) : text[i] - '0';
            // Any larger number is no ASCII character either.
            if (code < 0x110000) code = code * (hex ? 16 : 10) + static_cast<unsigned long>(digit);
        }
        if (i == digits) return {};
        if (i < text.size() && text[i] == ';') ++i;
        return {AsciiOf(code), i - at};
    }
    for (const auto& [name, character] : {std::pair<std::string_view, char>{"&colon;", ':'},
                                          std::pair<std::string_view, char>{"&Tab;", '\t'},
                                          std::pair<std::string_view, char>{"&NewLine;", '\n'}}) {
        if (text.substr(at, name.size()) == name) return {character, name.size()};
    }
    return {};
}

}  // namespace

bool RunsScript(std::string_view address) {
    std::string scheme;
    for (std::size_t i = 0; i < address.size();) {
        char c = address[i];
        std::size_t length = 1;
        if (c == '&') {
            const Reference reference = ReferenceAt(address, i);
            c = reference.character;
            length = reference.length;
        }
        i += length;
        if (c == ':') return scheme == "javascript" || scheme == "vbscript";
        // Browsers pass over blanks and control characters before an address and tabs and line breaks
        // inside it; passing over every one of them before the ":" reads all of those.
        if (static_cast<unsigned char>(c) <= ' ') continue;
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        scheme += c;
        // No longer a scheme that runs script.
        if (scheme.size() > std::string_view("javascript").size()) return false;
    }
    return false;
}

}  // namespace pw::office
