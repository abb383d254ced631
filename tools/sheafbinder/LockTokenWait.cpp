#include "tools/sheafbinder/LockTokenWait.h"

#include <unistd.h>

#include <chrono>
#include <thread>

#include "shared/LockToken.h"
#include "shared/SinglePdfQueue.h"

namespace pw::sheafbinder {

void WaitForLockToken(const std::filesystem::path& target, const std::function<bool()>& holdsQueueTurn,
                      const std::function<void()>& pause) {
    // Asked at every look: a run that gives up its turn (or ends) lets its merger go on.
    while (FindLockToken(target.string()) && holdsQueueTurn()) pause();
}

bool ParentHoldsQueueTurn(const std::string& temporaryFolder, const std::filesystem::path& target) {
    if (temporaryFolder.empty()) return false;
    return SinglePdfQueue::InFolder(temporaryFolder).ClaimedBy(target.string(), ::getppid());
}

void PauseAMoment() { std::this_thread::sleep_for(std::chrono::milliseconds(100)); }

}  // namespace pw::sheafbinder
