// The command bar's place between runs of Outlook: top, left, docking position and row, kept as
// text in the registry beside the export options. One set serves every explorer window.
#pragma once

#include <memory>

#include "platform/commandbars/CommandBars.h"
#include "shared/SharedObjects.h"

namespace pw {

// Writes "MainTBTop", "MainTBLeft", "MainTBPosition" and "MainTBRowIndex", in that order; a value
// that cannot be read or written is skipped. Never raises.
void subWriteRegToolbar(SharedObjects& so, const std::shared_ptr<commandbars::CommandBar>& bar) noexcept;

// Gives the bar the stored position, row, top and left, in that order; a value that is missing, no
// 32-bit number, or refused by the bar leaves that property as Office made it. Never raises.
void subReadRegToolbar(SharedObjects& so, const std::shared_ptr<commandbars::CommandBar>& bar) noexcept;

}  // namespace pw
