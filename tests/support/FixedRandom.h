// A random source that gives the fractions the test lists, the last one again once they run out.
#pragma once

#include <deque>

#include "platform/core/Random.h"

namespace pw::test {

class FixedRandom final : public Random {
public:
    explicit FixedRandom(std::deque<double> fractions) : fractions_(std::move(fractions)) {}
    double Rnd() override {
        const double f = fractions_.front();
        if (fractions_.size() > 1) fractions_.pop_front();
        return f;
    }

private:
    std::deque<double> fractions_;
};

}  // namespace pw::test
