// modCommonDialog: the open-file and save-file dialogs, run from the options record CommonDialogOptions.
#pragma once

#include <string>
#include <string_view>

#include "shared/SharedObjects.h"

namespace pw {

// Show the dialog for so.CommonDialogOptions. On confirmation FileName, FileTitle and FilterIndex
// are updated; a cancelled or failed dialog leaves the record as it was. Errors reach the caller.
void ShowOpen(SharedObjects& so);
void ShowSave(SharedObjects& so);

// Asks for one file through `show` (ShowOpen or ShowSave) with the filter ("Description|pattern"),
// proposing no name and hiding the read-only box: the chosen path, or the empty text when cancelled.
// A failure is reported under `label`, the asking procedure's.
std::string AskForFile(SharedObjects& so, std::string_view label, const std::string& filter,
                       void (*show)(SharedObjects&));

}  // namespace pw
