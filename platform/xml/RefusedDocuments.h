// Well-formed documents that MSXML refuses by default, refused by its stand-in too: one with a
// document type declaration, and one read as UTF-8 that holds bytes that are not UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <string>

namespace pw::xml {

struct Refusal {
    std::string reason;   // as MSXML says it
    std::int64_t offset;  // where the refused part begins
};

// Why the parsed document is refused; nothing when it is taken. A declaration's entities could make
// a small file grow without end as it is read, and a job file never has one; bytes that are not
// UTF-8 would reach the file names read from the document.
std::optional<Refusal> RefusalOf(const pugi::xml_document& parsed, const pugi::xml_parse_result& result);

}  // namespace pw::xml
