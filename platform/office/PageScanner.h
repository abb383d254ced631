// The tags of an HTML page as the office's HTML reader finds them, so that what is checked is what it reads.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pw::office {

struct PageAttribute {
    std::string name;   // as the reader takes it: references decoded
    std::string value;  // references decoded, line breaks dropped
    bool hasValue = false;
};

struct PageTag {
    std::size_t begin = 0;  // the "<"
    std::size_t end = 0;    // just after the ">"
    std::string name;       // lower case
    std::string writtenName;
    bool closing = false;
    bool endsInSlash = false;
    std::vector<PageAttribute> attributes;

    // The first attribute of that lower-case name, whatever its case; null when there is none.
    const PageAttribute* Attribute(std::string_view lowerName) const;
};

// The raw text of a style element, read as a style sheet.
struct PageStyleText {
    std::size_t begin = 0;
    std::size_t end = 0;
};

struct ScannedPage {
    std::vector<PageTag> tags;  // in page order
    std::vector<PageStyleText> styleTexts;
};

// Follows the reader's own rules where they differ from a browser's: a quote opens a value only right
// after "=", a tag the page ends inside is text, a comment runs to "-->" or else to the first ">",
// script text to "</script" outside its comments, and style text to "</style", "</head" or "<body".
// Text, comments, declarations and script text yield nothing.
ScannedPage ScanPage(std::string_view page);

}  // namespace pw::office
