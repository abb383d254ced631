// The ribbon's load and visibility callbacks, and the invalidation that makes Outlook ask them again.
#pragma once

#include <memory>

#include "platform/ribbon/Ribbon.h"
#include "addin/AddInState.h"

namespace pw {

// Keeps the ribbon object Outlook hands over, replacing any earlier one.
void OnLoad(AddInState& addin, std::shared_ptr<ribbon::IRibbonUI> ribbon);

// Single-item rows show while at most one item is selected, the others while several are.
bool GetSingleItemVisibity(const AddInState& addin);
bool GetMultipleItemsVisibity(const AddInState& addin);

// Has Outlook ask the callbacks again; nothing without a ribbon. Raises what the ribbon raises.
void InvalidateRibbon(AddInState& addin);

}  // namespace pw
