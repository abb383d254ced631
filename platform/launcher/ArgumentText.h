// The argument text of a command line and the argument vector a started program receives.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pw::launcher {

// Splits at every single space and keeps empty tokens, so that the started program gets its
// parameter text back by joining its arguments with single spaces. An empty text gives no argument.
// Spaces inside paths travel as "[WS]" and are left as they are.
std::vector<std::string> SplitArguments(std::string_view text);

// The argument text back from the arguments: joined with single spaces.
std::string JoinArguments(const std::vector<std::string>& arguments);

}  // namespace pw::launcher
