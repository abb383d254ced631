// Third part: a batch job through the real executable, one job file for every item, watched from /proc.
#pragma once

#include <filesystem>
#include <set>
#include <string>

#include "bench/SampleItems.h"
#include "bench/StepBreakdown.h"

namespace pw::bench {

struct JobRunFigures {
    int items = 0;
    double totalMs = 0;        // the executable's start to its end
    double firstOutputMs = 0;  // until the first output exists: the office's start and the first item
    double lastOutputMs = 0;   // until the last output exists; what follows is shutdown
    double perItemMs = 0;      // (total - first) / (items - 1); 0 for one item
    std::set<std::string> officeProfiles;  // distinct offices started under the run's TMPDIR
    long officePeakKb = 0;                 // highest VmHWM of those offices
    long executableMaxrssKb = 0;           // wait4's maxrss: it counts the collected office as well
    long executablePeakKb = 0;             // the executable's own VmHWM, polled
    double pollCpuMs = 0;                  // this program's CPU time while watching
    StepBreakdown steps;                   // where the time per item went, as the run noted it
};

// Places `count` copies of the sample in a fresh TMPDIR under `work` and converts them to PDF with one
// run of the executable. Throws std::runtime_error when the run fails, leaves an output out or its job
// file behind.
JobRunFigures RunJobThroughExecutable(int count, const std::filesystem::path& work,
                                      const SampleMail& sample = kSampleMail);

}  // namespace pw::bench
