// The merger's wait for a growing PDF's first conversion: an append queued behind it reads and writes
// the PDF only once the PDF's lock token has gone.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace pw::sheafbinder {

// Returns once no lock token of the target stands (found without regard to letter case), calling
// `pause` between looks, for as long as `holdsQueueTurn` says the merge holds a turn in the growing
// PDF's queue. A merge that holds none (a hand append) never waits: the token is only the add-in's
// sign to append, and one left standing by a killed run would hold such a merge for good.
void WaitForLockToken(const std::filesystem::path& target, const std::function<bool()>& holdsQueueTurn,
                      const std::function<void()>& pause);

// Whether the run that started this merger (its parent process) holds a claimed ticket for the target
// in the growing PDFs' queue of the private temporary folder.
bool ParentHoldsQueueTurn(const std::string& temporaryFolder, const std::filesystem::path& target);

// A tenth of a second.
void PauseAMoment();

}  // namespace pw::sheafbinder
