// Making an item's subject usable as a file name.
#pragma once

#include <string>
#include <string_view>

namespace pw {

// The text without every \ / ? : | * < > & and double quote and without control characters, cut to
// kMaxCleanNameBytes; everything else, spaces included, stays as it is.
std::string RemoveIllegalChars(std::string_view text);

}  // namespace pw
