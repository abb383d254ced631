#include "processing/AttachmentMergers.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/Clock.h"
#include "platform/core/Err.h"
#include "shared/ProgramLauncher.h"

namespace pw {

namespace {
constexpr const char* kMerger = "SheafBinder";
}  // namespace

void StartAttachmentMerger(ProcessRun& run, const std::string& document, const std::vector<std::string>& sources,
                           const std::string& arguments) {
    if (!run.startedPrograms) throw ObjectNotSet("startedPrograms");
    const std::vector<int> started = run.startedPrograms->StartedDuring([&] { RunApp(run.so, kMerger, arguments, ""); });
    for (const int pid : started) run.attachmentMergers.push_back({document, pid, sources});
}

bool ReadByAttachmentMerger(const ProcessRun& run, const std::string& path) {
    // Compared as paths: a folder given with its trailing separator names its files with two.
    const std::filesystem::path wanted = std::filesystem::path(path).lexically_normal();
    return std::any_of(run.attachmentMergers.begin(), run.attachmentMergers.end(), [&](const AttachmentMerger& merger) {
        return std::any_of(merger.sources.begin(), merger.sources.end(), [&](const std::string& source) {
            return std::filesystem::path(source).lexically_normal() == wanted;
        });
    });
}

bool AttachmentMergerStarted(const ProcessRun& run, const std::string& document) {
    return std::any_of(run.attachmentMergers.begin(), run.attachmentMergers.end(),
                       [&](const AttachmentMerger& merger) { return merger.document == document; });
}

void WaitForAttachmentMergers(ProcessRun& run) {
    if (run.attachmentMergers.empty()) return;
    if (!run.startedPrograms) throw ObjectNotSet("startedPrograms");
    const Clock& clock = run.so.forms.clock();
    const std::int64_t deadline = clock.NowMs() + run.attachmentMergerWaitLimit.count();
    std::string hung;
    for (const AttachmentMerger& merger : run.attachmentMergers) {
        const auto left = std::chrono::milliseconds(std::max<std::int64_t>(0, deadline - clock.NowMs()));
        if (run.startedPrograms->Wait(merger.processId, left)) continue;
        hung += (hung.empty() ? "" : ", ") + merger.document + " (process " + std::to_string(merger.processId) + ")";
    }
    if (!hung.empty()) {
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(run.attachmentMergerWaitLimit).count();
        throw Err(errnum::Unknown,
                  std::string(kMerger) + " did not end within " + std::to_string(seconds) +
                      " seconds adding the attachments to " + hung + "; the documents were not merged.",
                  kMerger);
    }
}

}  // namespace pw
