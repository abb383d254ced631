#include "platform/core/Random.h"

#include <chrono>
#include <random>

namespace pw {

namespace {
class SystemRandom final : public Random {
public:
    SystemRandom()
        : engine_(static_cast<std::mt19937_64::result_type>(
              std::chrono::high_resolution_clock::now().time_since_epoch().count())) {}

    // 53 random bits scaled below 1, so the fraction never reaches 1.
    double Rnd() override { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }

private:
    std::mt19937_64 engine_;
};
}  // namespace

std::unique_ptr<Random> MakeSystemRandom() { return std::make_unique<SystemRandom>(); }

}  // namespace pw
