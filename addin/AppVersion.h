// The add-in's version as the user sees it.
#pragma once

#include <string>

#include "shared/SharedObjects.h"

namespace pw {

// major.minor.revision without leading zeros: version 5.05.0724 gives "5.5.724".
std::string GetAppVersion(const SharedObjects& so);

}  // namespace pw
