#include "processing/AttachmentMergers.h"

#include <algorithm>
#include <filesystem>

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
    for (const AttachmentMerger& merger : run.attachmentMergers) run.startedPrograms->Wait(merger.processId);
}

}  // namespace pw
