// FileOI: asks the user for one existing file.
#pragma once

#include <string>

#include "shared/SharedObjects.h"

namespace pw {

// Shows the Open dialog through CommonDialogOptions with the filter ("Description|*.ext|..."), the
// record's filter index, folder and title; the chosen file's full path, or the empty text when the
// user cancels or the dialog fails (a name longer than its buffer; other failures are reported).
std::string OpenFileFromDisk(SharedObjects& so, const std::string& filter);

}  // namespace pw
