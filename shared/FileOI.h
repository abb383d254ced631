// FileOI: asks the user for one existing file.
#pragma once

#include <string>

#include "shared/SharedObjects.h"

namespace pw {

// Shows the Open dialog with the filter ("Description|*.ext|..."); the chosen file's full path, or
// the empty text when the user cancels or the dialog fails (reported).
std::string OpenFileFromDisk(SharedObjects& so, const std::string& filter);

}  // namespace pw
