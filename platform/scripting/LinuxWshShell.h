// The shell object on the Linux launcher: only the factory.
#pragma once

#include <memory>

#include "platform/launcher/Launcher.h"
#include "platform/scripting/WshShell.h"

namespace pw::scripting {

std::shared_ptr<WshShell> MakeLinuxWshShell(std::shared_ptr<launcher::Launcher> launcher);

}  // namespace pw::scripting
