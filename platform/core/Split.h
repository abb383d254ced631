// Text split at a separator and trimmed of blanks, as the platform's string functions do.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pw {

// Every part between exact occurrences of the separator, empty ones kept. An empty text has no
// parts at all; an empty separator leaves the text whole.
std::vector<std::string> Split(std::string_view text, std::string_view separator);

// The text without the spaces at either end; tabs and other white space stay.
std::string TrimBlanks(std::string_view text);

}  // namespace pw
