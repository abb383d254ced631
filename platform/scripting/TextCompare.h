// Text order without regard to letter case, as the runtime's text-compare mode sorts.
#pragma once

#include <string_view>

namespace pw::scripting {

// Negative, zero or positive as a sorts before, with or after b without regard to case.
int TextCompare(std::string_view a, std::string_view b);

}  // namespace pw::scripting
