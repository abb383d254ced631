#include "bench/Figures.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace pw::bench {

Summary Summarise(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    const double mean = std::accumulate(times.begin(), times.end(), 0.0) / static_cast<double>(times.size());
    const std::size_t middle = times.size() / 2;
    const double median = times.size() % 2 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
    return {mean, median, times.back()};
}

void Print(const char* what, const Summary& s) {
    std::printf("  %-34s mean %8.1f ms   median %8.1f ms   max %8.1f ms\n", what, s.mean, s.median, s.max);
}

void PrintMs(const char* what, double ms) { std::printf("  %-34s %8.1f ms\n", what, ms); }

void PrintMb(const char* what, long kb) { std::printf("  %-34s %8.1f MB\n", what, static_cast<double>(kb) / 1024.0); }

}  // namespace pw::bench
