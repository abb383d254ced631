// The office's own batch conversion: one `soffice --headless --convert-to pdf` call over every item.
#pragma once

#include <filesystem>

#include "bench/SampleItems.h"

namespace pw::bench {

struct OfficeBatchFigures {
    double totalMs = 0;        // the call's start to its end
    double firstOutputMs = 0;  // until the first PDF exists: the office's start and the first item
    double perItemMs = 0;      // (total - first) / (items - 1), as for the job run
};

// Places `count` copies of the sample in a fresh folder under `work` and converts them in one call on
// `readyProfile`, imported as word-processor pages (`--infilter="HTML (StarWriter)"`) as the office
// layer imports them. Throws std::runtime_error when a PDF is missing.
OfficeBatchFigures ConvertInOneSofficeCall(int count, const std::filesystem::path& work, const SampleMail& sample,
                                           const std::filesystem::path& readyProfile);

}  // namespace pw::bench
