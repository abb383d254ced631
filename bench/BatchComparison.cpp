#include "bench/BatchComparison.h"

#include "bench/JobRun.h"
#include "bench/OfficeBatchRun.h"
#include "bench/ProcFs.h"
#include "bench/SofficeRuns.h"

namespace pw::bench {

namespace fs = std::filesystem;

std::vector<BatchComparison> CompareBatches(int count, int rounds, const fs::path& work) {
    const fs::path base = work / "batches";
    const fs::path readyProfile = base / "ready-profile";
    MakeReadyProfile(readyProfile, PlaceItems(base / "first", 1).front(), base);

    std::vector<BatchComparison> comparisons;
    for (const SampleMail& sample : {kSampleMail, kOutlookMail}) {
        BatchComparison comparison{sample, {}, {}, {}, {}, LoadAverage(), {}};
        for (int round = 0; round < rounds; ++round) {
            const fs::path folder = base / (std::string(sample.stem) + "-" + std::to_string(round));
            comparison.sofficePerItemMs.push_back(
                ConvertInOneSofficeCall(count, folder / "soffice", sample, readyProfile).perItemMs);
            const JobRunFigures job = RunJobThroughExecutable(count, folder / "job", sample);
            comparison.jobPerItemMs.push_back(job.perItemMs);
            comparison.jobExecutablePeakKb.push_back(job.executablePeakKb);
            comparison.jobSteps.push_back(job.steps);
            // Each round's items and outputs go before the next: the disk holds one round at a time.
            fs::remove_all(folder);
        }
        comparison.loadAfter = LoadAverage();
        comparisons.push_back(std::move(comparison));
    }
    return comparisons;
}

}  // namespace pw::bench
