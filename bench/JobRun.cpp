#include "bench/JobRun.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "bench/Figures.h"
#include "bench/OfficeWatch.h"
#include "bench/OutputTimes.h"
#include "bench/ProcFs.h"
#include "bench/SampleItems.h"
#include "bench/Spawn.h"
#include "bench/TextFiles.h"
#include "platform/core/StepTimes.h"
#include "platform/files/PrivateFolder.h"
#include "platform/files/TempPath.h"
#include "platform/office/ChildProcess.h"
#include "platform/office/Word.h"
#include "shared/SpacePlaceholder.h"
#include "tests/support/JobXml.h"

namespace pw::bench {

namespace fs = std::filesystem;

namespace {

// Often enough to see an office that lives a fraction of a second, rarely enough to cost little CPU.
constexpr auto kPollInterval = std::chrono::milliseconds(5);

// Ends the offices a failed run left behind: they were started by the executable this benchmark started.
void EndOffices(OfficeWatch& watch) {
    watch.Look();
    for (pid_t pid : watch.running()) ::kill(pid, SIGKILL);
}

// Ends the executable and its offices when the watch is left early, so that no run outlives the benchmark.
class RunGuard {
public:
    RunGuard(pid_t pid, OfficeWatch& watch) : pid_(pid), watch_(watch) {}
    ~RunGuard() {
        if (pid_ < 0) return;
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        EndOffices(watch_);
    }
    RunGuard(const RunGuard&) = delete;
    RunGuard& operator=(const RunGuard&) = delete;
    void Collected() { pid_ = -1; }

private:
    pid_t pid_;
    OfficeWatch& watch_;
};

std::runtime_error Failure(const std::string& what, const fs::path& log) {
    std::string text = ReadText(log);
    constexpr std::size_t kTail = 4000;
    if (text.size() > kTail) text = "..." + text.substr(text.size() - kTail);
    return std::runtime_error(what + "; the executable printed:\n" + text);
}

}  // namespace

JobRunFigures RunJobThroughExecutable(int count, const fs::path& work, const SampleMail& sample) {
    const fs::path tmp = work / "job-tmp", profile = work / "job-profile", out = work / "job-out";
    for (const fs::path& folder : {tmp, profile, out}) fs::create_directories(folder);

    // The items and the job file lie in the run's private temporary folder, as the export engine
    // leaves them.
    const fs::path privateTmp = files::PrivateTempFolderFor(tmp.c_str(), ::geteuid());
    files::EnsurePrivateFolder(privateTmp.string(), ::geteuid());
    std::vector<test::JobEntry> entries;
    std::vector<fs::path> outputs;
    for (const fs::path& item : PlaceItems(privateTmp, count, sample)) {
        entries.push_back({.source = item.string(),
                           .destination = (out / item.stem()).string(),
                           .format = std::to_string(word::wdFormatPDF)});
        outputs.push_back(out / (item.stem().string() + ".pdf"));
    }
    const fs::path jobFile = privateTmp / (std::to_string(getpid()) + ".xml");
    test::WriteJob(jobFile, entries);

    JobRunFigures figures;
    figures.items = count;
    const fs::path log = work / "job-run.log";
    const fs::path stepTimes = work / "step-times.log";
    const auto environment = office::ChildProcess::EnvironmentWith(
        {"TMPDIR=" + tmp.string(), "PARCHWISE_PROFILE=" + profile.string(),
         std::string(StepTimes::kVariable) + "=" + stepTimes.string()});
    // A batch job: not forwarded, not merged, not added to an existing PDF.
    const std::vector<std::string> arguments{PW_QLXPARCHWISE, EncodeSpaces(jobFile.string()), "0", "0", "0"};
    OfficeWatch watch(tmp, arguments);
    const double ownCpuBefore = OwnCpuMs();
    const auto started = Clock::now();
    const pid_t pid = Spawn(arguments, environment, log);
    watch.Launched(pid);
    RunGuard guard(pid, watch);

    const auto deadline = started + std::chrono::minutes(5) + std::chrono::seconds(2) * count;
    OutputTimes times(outputs, started);  // the items are converted in their order
    Ended ended{};
    Clock::time_point endedAt;
    for (;;) {
        const auto now = Clock::now();
        if (auto end = EndedYet(pid)) {
            ended = *end;
            endedAt = now;
            guard.Collected();
            figures.totalMs = Ms(now - started);
            break;
        }
        watch.Look();
        figures.executablePeakKb = std::max(figures.executablePeakKb, PeakMemoryKb(pid));
        times.Look(now);
        if (now > deadline) throw Failure("the run did not end in time", log);
        std::this_thread::sleep_for(kPollInterval);
    }
    figures.pollCpuMs = OwnCpuMs() - ownCpuBefore;
    figures.officeProfiles = watch.profiles();
    figures.officePeakKb = watch.peakKb();
    // An output written after the last look counts as written at the end.
    times.Look(endedAt);
    figures.firstOutputMs = times.firstMs();
    figures.lastOutputMs = times.lastMs();
    figures.executableMaxrssKb = ended.maxrssKb;

    if (!WIFEXITED(ended.status) || WEXITSTATUS(ended.status) != 0)
        throw Failure("the executable ended with " + DescribeStatus(ended.status), log);
    watch.Look();
    if (!watch.running().empty()) {
        EndOffices(watch);
        throw Failure("an office outlived the run", log);
    }
    for (const fs::path& output : outputs) {
        if (!fs::exists(output)) throw Failure("no output " + output.string(), log);
    }
    if (!times.all()) throw Failure("the outputs were not written in the items' order", log);
    if (fs::exists(jobFile)) throw Failure("the job file " + jobFile.string() + " is still there", log);
    figures.perItemMs = times.PerItemAfterFirstMs(figures.totalMs);
    if (count > 1) figures.steps = ReadStepBreakdown(stepTimes, endedAt);
    return figures;
}

}  // namespace pw::bench
