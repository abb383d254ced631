// The errors the image box and the picture loader raise, with the numbers the platform gives them.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Err.h"

namespace pw::imaging {

inline constexpr std::int32_t kInvalidPicture = 481;

// 53 for a missing file, 75 for one that cannot be read or written; `what` names the file.
Err FileErr(int errnoValue, const std::string& what, const std::string& source);
// 481: not a picture of a type the reader takes, or damaged.
Err InvalidPicture(const std::string& detail, const std::string& source);

}  // namespace pw::imaging
