#include "bench/OutputTimes.h"

namespace pw::bench {

void OutputTimes::Look(Clock::time_point now) {
    for (; seen_ < outputs_.size() && std::filesystem::exists(outputs_[seen_]); ++seen_) {
        if (seen_ == 0) firstMs_ = Ms(now - started_);
        lastMs_ = Ms(now - started_);
    }
}

double OutputTimes::PerItemAfterFirstMs(double wholeMs) const {
    if (outputs_.size() < 2) return 0;
    return (wholeMs - firstMs_) / static_cast<double>(outputs_.size() - 1);
}

}  // namespace pw::bench
