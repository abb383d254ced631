#include "platform/core/Clock.h"

namespace pw {

namespace {
class SystemClock final : public Clock {
public:
    std::int64_t NowMs() const override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
    std::chrono::system_clock::time_point Now() const override { return std::chrono::system_clock::now(); }
};
}  // namespace

std::unique_ptr<Clock> MakeSystemClock() { return std::make_unique<SystemClock>(); }

}  // namespace pw
