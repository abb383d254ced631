#include "addin/RibbonCallbacks.h"

namespace pw {

void OnLoad(AddInState& addin, std::shared_ptr<ribbon::IRibbonUI> ribbon) { addin.objRibbonUI = std::move(ribbon); }

bool GetSingleItemVisibity(const AddInState& addin) { return !addin.blnMultipleSelection; }

bool GetMultipleItemsVisibity(const AddInState& addin) { return addin.blnMultipleSelection; }

void InvalidateRibbon(AddInState& addin) {
    // Held for the call: the ribbon may be released while Outlook redraws.
    if (const auto ribbon = addin.objRibbonUI) ribbon->Invalidate();
}

}  // namespace pw
