#include "platform/office/Watchdog.h"

namespace pw::office {

Watchdog::Watchdog(std::function<void()> onExpiry) : onExpiry_(std::move(onExpiry)), thread_([this] { Run(); }) {}

Watchdog::~Watchdog() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

// Every call into the office arms and disarms a guard: waking this thread for each would cost two
// switches per call. It is woken only for a deadline earlier than the one it waits for; one it
// wakes for that has since moved or gone is taken up again when it wakes.
void Watchdog::Run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (!deadline_) {
            waitingUntil_.reset();
            changed_.wait(lock);
        } else if (std::chrono::steady_clock::now() >= *deadline_) {
            deadline_.reset();
            expired_ = true;
            // Under the lock, so that a guard being disarmed waits until the action is done.
            onExpiry_();
        } else {
            waitingUntil_ = *deadline_;
            changed_.wait_until(lock, *waitingUntil_);
        }
    }
}

Watchdog::Guard::Guard(Watchdog& watchdog, std::chrono::milliseconds limit) : watchdog_(watchdog) {
    bool wake = false;
    {
        std::lock_guard lock(watchdog_.mutex_);
        watchdog_.deadline_ = std::chrono::steady_clock::now() + limit;
        watchdog_.expired_ = false;
        wake = !watchdog_.waitingUntil_ || *watchdog_.deadline_ < *watchdog_.waitingUntil_;
    }
    if (wake) watchdog_.changed_.notify_all();
}

Watchdog::Guard::~Guard() {
    std::lock_guard lock(watchdog_.mutex_);
    watchdog_.deadline_.reset();
}

bool Watchdog::Guard::Expired() const {
    std::lock_guard lock(watchdog_.mutex_);
    return watchdog_.expired_;
}

}  // namespace pw::office
