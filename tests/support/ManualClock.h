// A clock the test moves by hand.
#pragma once

#include "platform/core/Clock.h"

namespace pw::test {

class ManualClock final : public Clock {
public:
    std::int64_t NowMs() const override { return nowMs_; }
    std::chrono::system_clock::time_point Now() const override {
        return std::chrono::system_clock::time_point(std::chrono::milliseconds(wallStartMs_ + nowMs_));
    }
    void advance(std::int64_t ms) { nowMs_ += ms; }
    void setWallStart(std::int64_t msSinceEpoch) { wallStartMs_ = msSinceEpoch; }

private:
    std::int64_t nowMs_ = 0;
    std::int64_t wallStartMs_ = 1'700'000'000'000;
};

}  // namespace pw::test
