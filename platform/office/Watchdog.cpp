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

void Watchdog::Run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (!deadline_) {
            changed_.wait(lock);
        } else if (changed_.wait_until(lock, *deadline_) == std::cv_status::timeout && deadline_ &&
                   std::chrono::steady_clock::now() >= *deadline_) {
            deadline_.reset();
            expired_ = true;
            // Under the lock, so that a guard being disarmed waits until the action is done.
            onExpiry_();
        }
    }
}

Watchdog::Guard::Guard(Watchdog& watchdog, std::chrono::milliseconds limit) : watchdog_(watchdog) {
    {
        std::lock_guard lock(watchdog_.mutex_);
        watchdog_.deadline_ = std::chrono::steady_clock::now() + limit;
        watchdog_.expired_ = false;
    }
    watchdog_.changed_.notify_all();
}

Watchdog::Guard::~Guard() {
    {
        std::lock_guard lock(watchdog_.mutex_);
        watchdog_.deadline_.reset();
    }
    watchdog_.changed_.notify_all();
}

bool Watchdog::Guard::Expired() const {
    std::lock_guard lock(watchdog_.mutex_);
    return watchdog_.expired_;
}

}  // namespace pw::office
