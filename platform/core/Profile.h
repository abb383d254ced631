// The profile folder: stand-in for the Windows user profile (mail stores, the registry hive, drafts).
#pragma once

#include <filesystem>

namespace pw {

// $PARCHWISE_PROFILE, else $XDG_CONFIG_HOME/parchwise, else ~/.config/parchwise. Not created here.
std::filesystem::path ProfileFolder();

}  // namespace pw
