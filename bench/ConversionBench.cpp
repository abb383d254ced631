// Conversion benchmark: items through one office instance, as a job run converts them, against a
// fresh office process per item; a whole batch job through the executable; one item end to end
// through the executable against a fresh office; a batch job against the office's own batch
// conversion of the same items. Prints times, peak memory and the machine's load.
//
//   conversion_bench [items=50] [single runs=10] [parts=12345] [batch rounds=3]
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/BatchComparison.h"
#include "bench/Figures.h"
#include "bench/FreshOfficeRuns.h"
#include "bench/JobRun.h"
#include "bench/OneOfficeRun.h"
#include "bench/ProcFs.h"
#include "bench/SampleItems.h"
#include "bench/SingleItemRuns.h"

namespace {

namespace fs = std::filesystem;
using namespace pw::bench;

constexpr double kTargetMsPerItem = 80;
constexpr double kTargetSpeedUp = 10;
constexpr double kTargetJobMsPerItem = 60;
constexpr double kTargetSingleItemMs = 1000;
constexpr double kTargetExecutablePeakMb = 50;
// The job against the office's own batch conversion of the same items, per item after the first.
constexpr double kTargetBatchRatio = 1.0;
// A fresh office per item costs seconds: this many tell its figure well enough.
constexpr std::size_t kFreshItems = 10;

const char* Verdict(bool met) { return met ? "met" : "MISSED"; }

void PrintOneOffice(const OneOfficeFigures& one, const Summary& perItem) {
    std::printf("One office for every item (HTML to PDF through the Word layer):\n");
    PrintMs("office start", one.startMs);
    Print("per item after the start", perItem);
    for (std::size_t i = 0; i < one.stepMs.size(); ++i)
        Print((std::string("  of which ") + kSteps[i]).c_str(), Summarise(one.stepMs[i]));
    std::printf("  CPU per item: office %.1f ms, this program %.1f ms\n", one.officeCpuMsPerItem, one.ownCpuMsPerItem);
    PrintMb("office peak memory (VmHWM)", one.officePeakKb);
}

void PrintFresh(const FreshOfficeFigures& fresh, const Summary& perItem) {
    std::printf("A fresh soffice --convert-to pdf per item:\n");
    Print("per item", perItem);
    PrintMb("peak memory of one run (maxrss)", fresh.peakKb);
}

void PrintJobRun(const JobRunFigures& job, const std::string& loadBefore, const std::string& loadAfter) {
    std::printf("A batch job through the executable (%d items, one job file, load %s -> %s):\n", job.items,
                loadBefore.c_str(), loadAfter.c_str());
    PrintMs("whole run", job.totalMs);
    PrintMs("until the first output", job.firstOutputMs);
    if (job.items > 1) PrintMs("per item after the first", job.perItemMs);
    PrintMs("from the last output to the end", job.totalMs - job.lastOutputMs);
    std::printf("  offices started: %zu (one office: %s)\n", job.officeProfiles.size(),
                Verdict(job.officeProfiles.size() == 1));
    PrintMb("office peak memory (VmHWM)", job.officePeakKb);
    PrintMb("executable's own peak (VmHWM)", job.executablePeakKb);
    PrintMb("executable's maxrss (wait4)", job.executableMaxrssKb);
    std::printf("  CPU of this program while watching: %.1f ms\n", job.pollCpuMs);
    if (job.items > 1) PrintStepBreakdown(job.steps);
}

void PrintSingleItems(const SingleItemFigures& single, const std::string& loadBefore, const std::string& loadAfter) {
    std::printf("One item end to end, %zu runs of each in turn (load %s -> %s):\n", single.executableMs.size(),
                loadBefore.c_str(), loadAfter.c_str());
    Print("QLXParchwise <item> <dest> 17 0", Summarise(single.executableMs));
    Print("soffice, ready profile", Summarise(single.readyMs));
    Print("soffice, default profile", Summarise(single.defaultMs));
    Print("soffice, new seeded profile", Summarise(single.seededMs));
    Print("soffice, copied template profile", Summarise(single.templateMs));
    const double executable = Summarise(single.executableMs).median;
    std::printf("  medians: executable / ready profile %.2f, executable / default profile %.2f, "
                "seeded / template %.2f\n",
                executable / Summarise(single.readyMs).median, executable / Summarise(single.defaultMs).median,
                Summarise(single.seededMs).median / Summarise(single.templateMs).median);
}

double Median(const std::vector<double>& values) { return Summarise(values).median; }

// Gives whether the job kept within the office's own batch time on every sample.
bool PrintBatchComparisons(const std::vector<BatchComparison>& comparisons, int count) {
    std::printf("A batch of %d items: the job against one soffice --convert-to call on a ready profile "
                "(--infilter=\"HTML (StarWriter)\"), per item after the first output:\n",
                count);
    bool allMet = true;
    for (const BatchComparison& c : comparisons) {
        std::printf("  %s (load %s -> %s)\n", c.sample.description, c.loadBefore.c_str(), c.loadAfter.c_str());
        for (std::size_t round = 0; round < c.jobPerItemMs.size(); ++round)
            std::printf("    round %zu: soffice %.1f ms, job %.1f ms, ratio %.2f\n", round + 1, c.sofficePerItemMs[round],
                        c.jobPerItemMs[round], c.jobPerItemMs[round] / c.sofficePerItemMs[round]);
        const double ratio = Median(c.jobPerItemMs) / Median(c.sofficePerItemMs);
        long peakKb = 0;
        for (const long kb : c.jobExecutablePeakKb) peakKb = std::max(peakKb, kb);
        std::printf("    medians: soffice %.1f ms, job %.1f ms, ratio %.2f (target <= %.1f: %s); executable's own "
                    "peak %.1f MB\n",
                    Median(c.sofficePerItemMs), Median(c.jobPerItemMs), ratio, kTargetBatchRatio,
                    Verdict(ratio <= kTargetBatchRatio), static_cast<double>(peakKb) / 1024.0);
        // The round whose job time is the median's (the lower of two middles) explains it.
        std::vector<std::size_t> order(c.jobPerItemMs.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return c.jobPerItemMs[a] < c.jobPerItemMs[b]; });
        const std::size_t middle = order[(order.size() - 1) / 2];
        std::printf("    job, round %zu:\n", middle + 1);
        PrintStepBreakdown(c.jobSteps[middle]);
        allMet = allMet && ratio <= kTargetBatchRatio;
    }
    return allMet;
}

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    const int singleRuns = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
    const std::string parts = argc > 3 ? argv[3] : "12345";
    const int batchRounds = argc > 4 ? std::max(1, std::atoi(argv[4])) : 3;
    auto runs = [&](char part) { return parts.find(part) != std::string::npos; };
    std::string pattern = (fs::temp_directory_path() / "pw-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 1;
    const fs::path work = pattern;
    int exitCode = 0;
    try {
        const auto items = PlaceItems(work / "items", count);
        std::printf("%d items, %ld processors, load average before: %s\n", count, sysconf(_SC_NPROCESSORS_ONLN),
                    LoadAverage().c_str());

        std::optional<OneOfficeFigures> oneFigures;
        std::optional<FreshOfficeFigures> freshFigures;
        std::optional<JobRunFigures> job;
        std::optional<SingleItemFigures> single;
        std::vector<BatchComparison> batches;
        if (runs('1')) oneFigures = ConvertInOneOffice(items, work);
        if (runs('2'))
            freshFigures = ConvertWithFreshOffices(
                {items.begin(), items.begin() + static_cast<long>(std::min(items.size(), kFreshItems))}, work);
        const std::string loadBeforeJob = LoadAverage();
        if (runs('3')) job = RunJobThroughExecutable(count, work);
        const std::string loadAfterJob = LoadAverage();
        if (runs('4')) single = RunSingleItems(work, singleRuns);
        const std::string loadAfterSingle = LoadAverage();
        if (runs('5') && count > 1) batches = CompareBatches(count, batchRounds, work);

        if (oneFigures) PrintOneOffice(*oneFigures, Summarise(oneFigures->itemMs));
        if (freshFigures) PrintFresh(*freshFigures, Summarise(freshFigures->itemMs));
        if (job) PrintJobRun(*job, loadBeforeJob, loadAfterJob);
        if (single) PrintSingleItems(*single, loadAfterJob, loadAfterSingle);
        const bool batchesMet = batches.empty() || PrintBatchComparisons(batches, count);

        if (oneFigures) {
            const Summary one = Summarise(oneFigures->itemMs);
            std::printf("Target per item through one office <= %.0f ms: %s\n", kTargetMsPerItem,
                        Verdict(one.mean <= kTargetMsPerItem));
            if (freshFigures) {
                const double speedup = Summarise(freshFigures->itemMs).mean / one.mean;
                std::printf("Speed-up per item: %.1fx, target >= %.0fx: %s\n", speedup, kTargetSpeedUp,
                            Verdict(speedup >= kTargetSpeedUp));
            }
        }
        if (job) {
            std::printf("Job run: one office: %s; executable's own peak < %.0f MB: %s\n",
                        Verdict(job->officeProfiles.size() == 1), kTargetExecutablePeakMb,
                        Verdict(static_cast<double>(job->executablePeakKb) / 1024.0 < kTargetExecutablePeakMb));
            if (count > 1)
                std::printf("Job run per item after the first output <= %.0f ms: %s, <= %.0f ms: %s (%.1f ms)\n",
                            kTargetMsPerItem, Verdict(job->perItemMs <= kTargetMsPerItem), kTargetJobMsPerItem,
                            Verdict(job->perItemMs <= kTargetJobMsPerItem), job->perItemMs);
        }
        if (single) {
            const double singleMedian = Summarise(single->executableMs).median;
            std::printf("One item end to end <= %.0f ms median: %s (%.0f ms); below soffice on a ready profile: %s\n",
                        kTargetSingleItemMs, Verdict(singleMedian <= kTargetSingleItemMs), singleMedian,
                        Verdict(singleMedian < Summarise(single->readyMs).median));
        }
        if (!batches.empty()) {
            const double sampleJob = Median(batches.front().jobPerItemMs);
            std::printf("Batch: job within the office's own batch time on both mails: %s; on the sample <= %.0f ms "
                        "per item: %s (%.1f ms)\n",
                        Verdict(batchesMet), kTargetJobMsPerItem, Verdict(sampleJob <= kTargetJobMsPerItem), sampleJob);
        }
        std::printf("Load average after: %s\n", LoadAverage().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "benchmark failed: %s\n", e.what());
        exitCode = 1;
    }
    std::error_code ignored;
    fs::remove_all(work, ignored);
    return exitCode;
}
