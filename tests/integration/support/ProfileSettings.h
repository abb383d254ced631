// The settings a real run reads at its start, changed in a profile's registry as the settings dialog
// would change them.
#pragma once

#include <filesystem>
#include <functional>

#include "shared/Settings.h"

namespace pw::test {

// Reads the profile's settings, lets `edit` change them and writes them back.
void EditSettings(const std::filesystem::path& profile, const std::function<void(cSettings&)>& edit);

}  // namespace pw::test
