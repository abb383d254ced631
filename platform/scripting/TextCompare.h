// Text comparison without regard to letter case, as the runtime's text-compare mode does it.
#pragma once

#include <string>
#include <string_view>

namespace pw::scripting {

// The text with every letter in lower case (Unicode simple case mapping on UTF-8); bytes that are
// not valid UTF-8 pass unchanged. Two texts are the same in text-compare mode when their folds are.
std::string TextFold(std::string_view text);

// Negative, zero or positive as a sorts before, with or after b without regard to case.
int TextCompare(std::string_view a, std::string_view b);

}  // namespace pw::scripting
