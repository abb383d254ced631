#include "bench/OfficeBatchRun.h"

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "bench/Figures.h"
#include "bench/OutputTimes.h"
#include "bench/SofficeRuns.h"
#include "bench/Spawn.h"

namespace pw::bench {

namespace fs = std::filesystem;

namespace {
// As often as the job run's watch looks, so that both are measured alike.
constexpr auto kPollInterval = std::chrono::milliseconds(5);
}  // namespace

OfficeBatchFigures ConvertInOneSofficeCall(int count, const fs::path& work, const SampleMail& sample,
                                           const fs::path& readyProfile) {
    const std::vector<fs::path> items = PlaceItems(work / "items", count, sample);
    const SofficeRun soffice(work, "batch");
    std::vector<fs::path> outputs;
    for (const fs::path& item : items) outputs.push_back(soffice.PdfOf(item));

    const auto started = Clock::now();
    const pid_t pid = Spawn(soffice.Arguments(items, readyProfile, "HTML (StarWriter)"), soffice.Environment());
    OutputTimes times(outputs, started);
    const auto deadline = started + std::chrono::minutes(5) + std::chrono::seconds(2) * count;
    OfficeBatchFigures figures;
    for (;;) {
        const auto now = Clock::now();
        if (EndedYet(pid)) {
            figures.totalMs = Ms(now - started);
            times.Look(now);
            break;
        }
        times.Look(now);
        if (now > deadline) {
            ::kill(pid, SIGKILL);
            WaitForEnd(pid);
            throw std::runtime_error("soffice did not end in time");
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    // Its exit code says nothing: the files tell.
    for (const fs::path& output : outputs)
        if (!fs::exists(output)) throw std::runtime_error("soffice wrote no " + output.string());
    figures.firstOutputMs = times.firstMs();
    figures.perItemMs = times.PerItemAfterFirstMs(figures.totalMs);
    return figures;
}

}  // namespace pw::bench
