// modRedemptionCode: the safe-object library's utilities object, and safe wrappers for Outlook items.
#pragma once

#include <memory>

#include "platform/outlook/Outlook.h"
#include "platform/safemapi/SafeMapi.h"
#include "shared/SharedObjects.h"

namespace pw {

// Makes so.objMAPIUtils when it is missing; true when it is there. When the library cannot be
// made, tells the user once and from then on answers false without trying again. Never raises.
bool InitMAPIUtils(SharedObjects& so);

// Cleans up and lets go of so.objMAPIUtils; errors reach the caller.
void ReleaseMAPIUtils(SharedObjects& so);

// The library's safe object of the item's kind wrapping the item; nothing for no item, for a kind
// without a safe object, or when none could be made. Errors are reported, never raised.
std::shared_ptr<safemapi::SafeItem> GetSafeObject(SharedObjects& so, const std::shared_ptr<outlook::Item>& item);

}  // namespace pw
