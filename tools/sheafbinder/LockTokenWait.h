// The merger's wait for a growing PDF's first conversion: it reads and writes the PDF only once the
// PDF's lock token has gone.
#pragma once

#include <filesystem>
#include <functional>

namespace pw::sheafbinder {

// Returns once no lock token of the target stands (found without regard to letter case), calling
// `pause` between looks.
void WaitForLockToken(const std::filesystem::path& target, const std::function<void()>& pause);

// A tenth of a second.
void PauseAMoment();

}  // namespace pw::sheafbinder
