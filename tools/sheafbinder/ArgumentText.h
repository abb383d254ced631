// The merger's argument text: how the one string it was handed is rebuilt, split and decoded.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pw::sheafbinder {

// The argument text: the arguments joined with single spaces, undoing the launcher's split.
std::string JoinArguments(const std::vector<std::string>& arguments);

// Splits the argument text at every single space; two spaces in a row give an empty token,
// and a text ending in a space ends with an empty token.
std::vector<std::string> SplitArgumentText(std::string_view text);

// A path token with every "[WS]" (exact, case-sensitive) turned back into a space.
std::string DecodeSpaces(std::string_view token);

// A list token's paths: decoded and split at every CRLF. Empty entries are kept.
std::vector<std::string> SplitPathList(std::string_view token);

}  // namespace pw::sheafbinder
