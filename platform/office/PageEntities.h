// Character references inside a tag of an HTML page, decoded as the office's HTML reader decodes them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pw::office {

struct TagEntity {
    enum class Kind {
        Text,       // no reference: the "&" stands for itself
        Character,  // `text` holds the character in UTF-8 (empty for the reference to 0)
        Lost,       // "&#" followed by neither digit nor "x": the reader drops it and the next character
        Unfinished  // the page ends inside the reference
    };
    Kind kind = Kind::Text;
    std::string text;
    std::size_t length = 1;  // bytes of the page taken, the closing ";" included
};

// The reference starting at page[at] == '&'. Numbers in decimal and lower-case "&#x" hex, counted in
// sixteen bits; names of up to eight letters and digits, case-sensitive, falling back to the longest
// known prefix when no ";" follows. A no-break space reads as a space and a soft hyphen as "-", as
// they do inside a tag.
TagEntity DecodeTagEntity(std::string_view page, std::size_t at);

}  // namespace pw::office
