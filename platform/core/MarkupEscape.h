// Text made safe to stand in HTML or XML, as element content or as a quoted attribute value.
#pragma once

#include <string>
#include <string_view>

namespace pw {

// Replaces &, <, >, " and ' by their references; every other byte stays as it is.
std::string MarkupEscaped(std::string_view text);

}  // namespace pw
