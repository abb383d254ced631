// Asking the user where an export goes: the save dialog, then the overwrite question.
#pragma once

#include <cstdint>
#include <string>

#include "shared/SharedObjects.h"

namespace pw {

// Shows the save dialog with the format's filter and gives the chosen file without the format's
// extension. When the output (that name and the extension) exists, asks whether to overwrite it:
// Yes keeps the name, No shows the dialog again, Cancel gives the empty text, as a cancelled dialog
// or a format without filter does. Errors reach the caller.
std::string AskForDestination(SharedObjects& so, std::int16_t format);

}  // namespace pw
