// Where a job run's time per item goes after its first item, from the step times the run noted
// (StepTimes): the office's calls, the page prepared for import, publishing, cleanup, the
// executable's own work around them, the time between items and the run's end shared out.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "bench/Figures.h"

namespace pw::bench {

struct StepBreakdown {
    int items = 0;  // the items whose steps were summed: every one after the first
    // Mean ms per item of each kind of step, in the order first seen.
    std::vector<std::pair<std::string, double>> msPerItem;
    double ownMs = 0;      // what lies inside an item but in none of its noted steps
    double betweenMs = 0;  // from one item's end to the next one's start (the notice, the next entry)
    double endMs = 0;      // from the last item's end to the run's end (the office's quit, the exit), per item
    // The steps noted in that time, per item likewise.
    std::vector<std::pair<std::string, double>> endStepsMs;
};

// Reads the lines of `file`; `ended` is when the run ended, on the same clock. Throws
// std::runtime_error when the file holds fewer than two items.
StepBreakdown ReadStepBreakdown(const std::filesystem::path& file, Clock::time_point ended);

void PrintStepBreakdown(const StepBreakdown& breakdown);

}  // namespace pw::bench
