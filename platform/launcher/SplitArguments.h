// Turns the parameter text of a command line into the argument vector a program receives.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pw::launcher {

// Splits at every single space and keeps empty tokens, so that the started program gets its
// parameter text back by joining its arguments with single spaces. An empty text gives no argument.
// Spaces inside paths travel as "[WS]" and are left as they are.
std::vector<std::string> SplitArguments(std::string_view text);

}  // namespace pw::launcher
