// The ribbon's one action callback: a control id becomes an export command with its format, a dialog,
// the help document or a web page.
#pragma once

#include <memory>

#include "platform/ribbon/Ribbon.h"
#include "shared/SharedObjects.h"

namespace pw {

// Compares the control's id exactly with the ids the ribbon documents write and runs its command; an
// id it does not know says so in a box. Errors are reported, never raised. An export clicked while the
// add-in is not running (stopped, or its start failed before the settings were read) does nothing;
// the other commands run as ever.
void SubExecuteAction(SharedObjects& so, const std::shared_ptr<ribbon::IRibbonControl>& ribbonControl);

}  // namespace pw
