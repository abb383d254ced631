#include "processing/DeadRuns.h"

#include "platform/core/Deref.h"
#include "platform/core/IgnoreErr.h"
#include "processing/TemporaryFiles.h"
#include "processing/WordConversion.h"
#include "shared/FileModule.h"
#include "shared/FileNames.h"
#include "shared/JobFileText.h"
#include "shared/XmlDocument.h"

namespace pw {

namespace {

// The source of each entry of the job, read by position as the run reads it; what cannot be read is
// left out.
std::vector<std::string> JobSources(SharedObjects& so, const std::string& jobFile) {
    std::vector<std::string> sources;
    const auto dom = CreateXMLDocument(so);
    if (!dom) return sources;
    dom->put_async(false);
    if (!dom->load(jobFile)) return sources;
    const auto entries = dom->getElementsByTagName("ConvertFile");
    for (int i = 0, n = Deref(entries).length(); i < n; ++i) {
        IgnoreErr("an entry's source",
                  [&] { sources.push_back(JobText(Deref(Deref(entries->item(i)).childNodes()).item(1))); });
    }
    return sources;
}

void RemoveLeftBehind(ProcessRun& run, const std::string& path) {
    if (!LiesInTemporaryFolder(run.so, path)) return;
    switch (ModeOf(path)) {
    case RunMode::Job:
        for (const std::string& page : JobSources(run.so, path)) subDeleteConvertedSource(run, page);
        DeleteFromTemporaryFolder(run.so, path);
        break;
    case RunMode::SingleConversion:
        subDeleteConvertedSource(run, path);
        break;
    case RunMode::Attach:
        DeleteFromTemporaryFolder(run.so, path);
        break;
    }
}

std::string TemporaryFolder(SharedObjects& so) { return StripTrailingSlash(TemporaryPath(so)); }

}  // namespace

void RemoveWhatDeadRunsLeft(ProcessRun& run) noexcept {
    IgnoreErr("remove what dead runs left", [&] {
        for (const std::string& path : RunRecord::TakeLeftovers(TemporaryFolder(run.so)))
            IgnoreErr("remove what a dead run left", [&] { RemoveLeftBehind(run, path); });
    });
}

std::unique_ptr<RunRecord> RecordHanded(ProcessRun& run, const CommandLine& line) noexcept {
    return IgnoreErr("note what the run was handed",
                     [&]() -> std::unique_ptr<RunRecord> {
                         std::vector<std::string> handed;
                         for (const std::string& path : {line.path1, line.path2})
                             if (!path.empty() && LiesInTemporaryFolder(run.so, path)) handed.push_back(path);
                         if (handed.empty()) return nullptr;
                         return std::make_unique<RunRecord>(TemporaryFolder(run.so), handed);
                     })
        .value_or(nullptr);
}

}  // namespace pw
