// The options an Application starts its office with, completed with the installed office and folder.
#pragma once

#include "platform/office/LibreOfficeWord.h"

namespace pw::office {

// An empty program becomes the installed office, an empty folder the system's temporary folder, an
// empty steps library the one beside the running program.
// Raises error 429 when the program is not there to start.
LibreOfficeOptions WithInstalledOffice(const LibreOfficeOptions& options);

}  // namespace pw::office
