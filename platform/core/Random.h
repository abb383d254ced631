// The random generator, injected so that tests fix what it draws.
#pragma once

#include <memory>

namespace pw {

class Random {
public:
    virtual ~Random() = default;
    // A fraction f with 0 <= f < 1, like the platform's Rnd.
    virtual double Rnd() = 0;
};

// A generator seeded from the clock once, at creation.
std::unique_ptr<Random> MakeSystemRandom();

}  // namespace pw
