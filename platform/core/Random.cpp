#include "platform/core/Random.h"

#include <cmath>
#include <random>

namespace pw {

namespace {
class SeededRandom final : public Random {
public:
    SeededRandom() : engine_(std::random_device{}()) {}
    double Rnd() override {
        const double f = std::uniform_real_distribution<double>(0.0, 1.0)(engine_);
        // The distribution may round up to its open upper bound; Rnd never gives 1.
        return f < 1.0 ? f : std::nextafter(1.0, 0.0);
    }

private:
    std::mt19937_64 engine_;
};
}  // namespace

std::unique_ptr<Random> MakeRandom() { return std::make_unique<SeededRandom>(); }

}  // namespace pw
