// The launcher on posix_spawn and xdg-open: only the factory.
#pragma once

#include <memory>

#include "platform/launcher/Launcher.h"

namespace pw::launcher {

std::shared_ptr<Launcher> MakeLinuxLauncher();

}  // namespace pw::launcher
