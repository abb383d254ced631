// modCommonDialog: the open-file and save-file dialogs, run from the options record CommonDialogOptions.
#pragma once

#include "shared/SharedObjects.h"

namespace pw {

// Show the dialog for so.CommonDialogOptions. On confirmation FileName, FileTitle and FilterIndex
// are updated; a cancelled or failed dialog leaves the record as it was. Errors reach the caller.
void ShowOpen(SharedObjects& so);
void ShowSave(SharedObjects& so);

}  // namespace pw
