// The command bars of an explorer window on Linux: a model that keeps what the add-in sets, lets the
// user (a test, the host) click buttons, and fails on controls and bars that were deleted.
#pragma once

#include <memory>

#include "platform/commandbars/CommandBars.h"

namespace pw::commandbars {

// Office's own bars of an explorer come first: "Menu Bar" and "Standard".
std::shared_ptr<CommandBars> MakeSimCommandBars();

// The user's click on a button: its Click event, with the cancel-default flag starting false; gives
// that flag as the handlers left it. A button that is hidden, disabled or deleted cannot be clicked:
// that raises.
bool ClickButton(const std::shared_ptr<CommandBarButton>& button);

}  // namespace pw::commandbars
