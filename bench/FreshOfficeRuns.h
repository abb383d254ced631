// Second part: a fresh `soffice --convert-to pdf` per item, as the command line converts one file.
#pragma once

#include <filesystem>
#include <vector>

namespace pw::bench {

struct FreshOfficeFigures {
    std::vector<double> itemMs;
    long peakKb = 0;  // maxrss of the largest run
};

FreshOfficeFigures ConvertWithFreshOffices(const std::vector<std::filesystem::path>& items,
                                           const std::filesystem::path& work);

}  // namespace pw::bench
