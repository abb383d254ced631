// Fifth part: a batch of items through the executable's job against the office's own batch conversion
// of the same items, side by side in one run, on the sample mail and on a larger Outlook mail.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "bench/SampleItems.h"
#include "bench/StepBreakdown.h"

namespace pw::bench {

struct BatchComparison {
    SampleMail sample;
    std::vector<double> sofficePerItemMs;  // per round, after the first output
    std::vector<double> jobPerItemMs;
    std::vector<long> jobExecutablePeakKb;
    std::vector<StepBreakdown> jobSteps;  // per round
    std::string loadBefore, loadAfter;
};

// `rounds` rounds per sample, each converting `count` items with soffice and then with the job, so
// that the machine's load weighs on both alike.
std::vector<BatchComparison> CompareBatches(int count, int rounds, const std::filesystem::path& work);

}  // namespace pw::bench
