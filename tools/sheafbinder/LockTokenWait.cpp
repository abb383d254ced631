#include "tools/sheafbinder/LockTokenWait.h"

#include <chrono>
#include <thread>

#include "shared/LockToken.h"

namespace pw::sheafbinder {

void WaitForLockToken(const std::filesystem::path& target, const std::function<void()>& pause) {
    while (FindLockToken(target.string())) pause();
}

void PauseAMoment() { std::this_thread::sleep_for(std::chrono::milliseconds(100)); }

}  // namespace pw::sheafbinder
