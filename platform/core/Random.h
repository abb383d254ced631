// The pseudo-random source, injected so that tests fix the numbers drawn.
#pragma once

#include <memory>

namespace pw {

class Random {
public:
    virtual ~Random() = default;
    // A fraction f with 0 <= f < 1, as the platform's Rnd gives.
    virtual double Rnd() = 0;
};

// A generator seeded from the system's entropy source, so that two processes started in the same
// instant (the add-in and the executable it starts) still draw different names.
std::unique_ptr<Random> MakeRandom();

}  // namespace pw
