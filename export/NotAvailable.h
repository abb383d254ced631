// Commands whose routines this build does not have yet tell the user so instead of doing nothing.
#pragma once

#include <string>

#include "shared/SharedObjects.h"

namespace pw {

// The exclamation box "<what> is not available in this build." with the add-in's title.
void ShowNotAvailable(SharedObjects& so, const std::string& what);

inline constexpr const char* kBatchExport = "Exporting several items one by one";

}  // namespace pw
