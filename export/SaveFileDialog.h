// The save-file dialog of every interactive export.
#pragma once

#include <string>

#include "shared/SharedObjects.h"

namespace pw {

// Shows the save-file dialog with the filter ("Description|pattern"), proposing no name and giving
// no overwrite prompt of its own. The chosen file's path, or the empty text when cancelled.
std::string SaveFileToDisk(SharedObjects& so, const std::string& filter);

}  // namespace pw
