// Bounds a blocking call: when it has not returned in time, an action ends what it waits on.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace pw::office {

class Watchdog {
public:
    // `onExpiry` runs on the watchdog's own thread, at most once per arming.
    explicit Watchdog(std::function<void()> onExpiry);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    // Armed from construction to destruction; once the destructor returns, the action cannot start.
    class Guard {
    public:
        Guard(Watchdog& watchdog, std::chrono::milliseconds limit);
        ~Guard();
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
        // Whether the action ran while this guard was armed.
        bool Expired() const;

    private:
        Watchdog& watchdog_;
    };

private:
    void Run();

    std::function<void()> onExpiry_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<std::chrono::steady_clock::time_point> deadline_;
    // The deadline the thread sleeps towards; empty while it sleeps without one.
    std::optional<std::chrono::steady_clock::time_point> waitingUntil_;
    bool expired_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace pw::office
