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

// A file of the temporary folder a run was handed: a job file, a page with its picture folders, or
// with `attachToo` a PDF to attach.
void RemoveHandedFile(ProcessRun& run, const std::string& path, bool attachToo) {
    if (!LiesInTemporaryFolder(run.so, path)) return;
    switch (ModeOf(path)) {
    case RunMode::Job:
        DeleteFromTemporaryFolder(run.so, path);
        break;
    case RunMode::SingleConversion:
        subDeleteConvertedSource(run, path);
        break;
    case RunMode::Attach:
        if (attachToo) DeleteFromTemporaryFolder(run.so, path);
        break;
    }
}

std::string TemporaryFolder(SharedObjects& so) { return StripTrailingSlash(TemporaryPath(so)); }

}  // namespace

void RemoveWhatDeadRunsLeft(ProcessRun& run) noexcept {
    IgnoreErr("remove what dead runs left", [&] {
        for (const std::string& path : RunRecord::TakeLeftovers(TemporaryFolder(run.so)))
            IgnoreErr("remove what a dead run left", [&] { RemoveHandedFile(run, path, true); });
    });
}

std::unique_ptr<RunRecord> RecordHanded(ProcessRun& run, const CommandLine& line) noexcept {
    return IgnoreErr("note what the run was handed",
                     [&]() -> std::unique_ptr<RunRecord> {
                         const std::string folder = TemporaryFolder(run.so);
                         if (auto handedOver = RunRecord::Adopt(folder, line.path1)) return handedOver;
                         std::vector<std::string> handed;
                         for (const std::string& path : {line.path1, line.path2})
                             if (!path.empty() && LiesInTemporaryFolder(run.so, path)) handed.push_back(path);
                         if (handed.empty()) return nullptr;
                         // Noted now, while they are the job's: a page the run converts goes, and
                         // its name may be another export's by the time the run ends.
                         if (ModeOf(handed.front()) == RunMode::Job) {
                             for (const std::string& page : JobSources(run.so, handed.front()))
                                 if (!page.empty() && LiesInTemporaryFolder(run.so, page)) handed.push_back(page);
                         }
                         return std::make_unique<RunRecord>(folder, handed);
                     })
        .value_or(nullptr);
}

void RemoveWhatRunWasHanded(ProcessRun& run, const RunRecord& record) noexcept {
    if (!record.TakenOver()) return;
    IgnoreErr("remove what the run was handed", [&] {
        for (const std::string& path : record.StillHanded())
            IgnoreErr("remove what the run was handed", [&] { RemoveHandedFile(run, path, false); });
    });
}

}  // namespace pw
