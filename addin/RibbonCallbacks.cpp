#include "addin/RibbonCallbacks.h"

namespace pw {

void OnLoad(SharedObjects& so, std::shared_ptr<ribbon::IRibbonUI> ribbon) { so.objRibbonUI = std::move(ribbon); }

bool GetSingleItemVisibity(const SharedObjects& so) { return !so.blnMultipleSelection; }

bool GetMultipleItemsVisibity(const SharedObjects& so) { return so.blnMultipleSelection; }

void InvalidateRibbon(SharedObjects& so) {
    // Held for the call: the ribbon may be released while Outlook redraws.
    if (const auto ribbon = so.objRibbonUI) ribbon->Invalidate();
}

}  // namespace pw
