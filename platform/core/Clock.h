// The clock, injected so that tests fix the time and drive timers.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

namespace pw {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds on a steady scale; only differences matter.
    virtual std::int64_t NowMs() const = 0;
    // Wall-clock time, for names and mail headers.
    virtual std::chrono::system_clock::time_point Now() const = 0;
};

std::unique_ptr<Clock> MakeSystemClock();

}  // namespace pw
