// The help document beside the add-in library, opened with the desktop's program for PDF files.
#pragma once

#include "shared/SharedObjects.h"

namespace pw {

// Opens "Parchwise.pdf" from the add-in's folder; does nothing when it is not there. Raises what the
// file-system object raises.
void OpenHelpDocument(SharedObjects& so);

}  // namespace pw
