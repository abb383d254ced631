// First part: every item through one office, by the Word layer, with the steps of an item's conversion.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace pw::bench {

inline constexpr const char* kSteps[] = {"open", "page setup", "pictures embedded", "save as PDF", "close"};

struct OneOfficeFigures {
    double startMs = 0;                       // the office's start, apart from the items
    std::vector<double> itemMs;               // each item after the start
    std::vector<std::vector<double>> stepMs;  // per step of kSteps, each item
    double officeCpuMsPerItem = 0;
    double ownCpuMsPerItem = 0;
    long officePeakKb = 0;                    // VmHWM, read before Quit
};

OneOfficeFigures ConvertInOneOffice(const std::vector<std::filesystem::path>& items, const std::filesystem::path& work);

}  // namespace pw::bench
