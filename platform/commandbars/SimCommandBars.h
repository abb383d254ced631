// The command bars of an explorer window on Linux: a model that keeps what the add-in sets, lets the
// user (a test, the host) click buttons, and fails on controls and bars that were deleted.
#pragma once

#include <memory>
#include <string>

#include "platform/commandbars/CommandBars.h"
#include "platform/core/Err.h"

namespace pw::commandbars {

// Office's own bars of an explorer come first: "Menu Bar" and "Standard".
std::shared_ptr<CommandBars> MakeSimCommandBars();

// The user's click on a button: its Click event, with the cancel-default flag starting false; gives
// that flag as the handlers left it. A button that is hidden, disabled or deleted cannot be clicked:
// that raises.
bool ClickButton(const std::shared_ptr<CommandBarButton>& button);

// The control a user reaches on the bar by its captions, popup after popup ("Export.../As Rich Text
// (*.rtf)"); blanks around a caption do not count. Nothing when no control has that path.
std::shared_ptr<CommandBarControl> FindControl(const std::shared_ptr<CommandBar>& bar, const std::string& captionPath);

// A test's failure: after `skip` more controls are added to any bar or popup of these bars, the next
// add raises `err`.
void FailNextControlAdd(const std::shared_ptr<CommandBars>& bars, int skip, Err err);

}  // namespace pw::commandbars
