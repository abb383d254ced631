// "[WS]": how a space inside a path travels on every command line the system writes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pw {

// Every space written as "[WS]"; nothing else changes. CRLF inside a list token stays as it is.
std::string EncodeSpaces(std::string_view text);

// Every "[WS]" (exact, case-sensitive) turned back into a space.
std::string DecodeSpaces(std::string_view token);

// A list token's paths: decoded, then split at every CRLF; empty entries are kept, and an empty
// token gives one empty path.
std::vector<std::string> SplitPathList(std::string_view token);

}  // namespace pw
