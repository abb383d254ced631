// When a run's outputs appear, looked for in the order the run writes them.
#pragma once

#include <filesystem>
#include <vector>

#include "bench/Figures.h"

namespace pw::bench {

class OutputTimes {
public:
    OutputTimes(std::vector<std::filesystem::path> outputs, Clock::time_point started)
        : outputs_(std::move(outputs)), started_(started) {}

    // Notes as appearing at `now` each output that exists now after those already seen.
    void Look(Clock::time_point now);

    // How many, in order, have been seen.
    std::size_t seen() const { return seen_; }
    bool all() const { return seen_ == outputs_.size(); }
    // From the start to the first and to the last output seen.
    double firstMs() const { return firstMs_; }
    double lastMs() const { return lastMs_; }
    // (whole - first) / (outputs - 1): the time per item after the first output, what follows the
    // last included; 0 for one output.
    double PerItemAfterFirstMs(double wholeMs) const;

private:
    std::vector<std::filesystem::path> outputs_;
    Clock::time_point started_;
    std::size_t seen_ = 0;
    double firstMs_ = 0, lastMs_ = 0;
};

}  // namespace pw::bench
