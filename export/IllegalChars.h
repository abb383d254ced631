// Making an item's subject usable as a file name.
#pragma once

#include <string>
#include <string_view>

namespace pw {

// The text without every \ / ? : | * < > & and double quote; everything else, spaces and length
// included, stays as it is.
std::string RemoveIllegalChars(std::string_view text);

}  // namespace pw
