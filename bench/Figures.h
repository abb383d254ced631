// Time and memory figures of the benchmark, summarised and printed in one style.
#pragma once

#include <chrono>
#include <vector>

namespace pw::bench {

using Clock = std::chrono::steady_clock;

inline double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Summary {
    double mean, median, max;
};

// `times` must not be empty.
Summary Summarise(std::vector<double> times);

void Print(const char* what, const Summary& s);
void PrintMs(const char* what, double ms);
void PrintMb(const char* what, long kb);

}  // namespace pw::bench
