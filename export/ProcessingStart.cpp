#include "export/ProcessingStart.h"

#include <memory>

#include "export/ProcessingCommandLine.h"
#include "platform/core/IgnoreErr.h"
#include "shared/FileModule.h"
#include "shared/FileNames.h"
#include "shared/ProgramLauncher.h"
#include "shared/RunRecord.h"

namespace pw {

ProcessingStart StartProcessing(SharedObjects& so, const std::string& arguments,
                                const std::vector<std::string>& handed) {
    // Without a record the run notes the files itself once it has started, as a run started by hand.
    const auto record = IgnoreErr("note what the run is handed", [&] {
                            return std::make_unique<RunRecord>(StripTrailingSlash(TemporaryPath(so)), handed);
                        }).value_or(nullptr);
    ProcessingStart start;
    start.processes = StartedDuring(so, [&] { start.started = RunApp(so, kProcessingProgram, arguments, ""); });
    if (!record) return start;
    if (!start.started) record->Abandon();
    else if (!start.processes.empty()) record->HandTo(start.processes.front());
    // A start whose process is not known: the record goes, and the run notes the files itself.
    return start;
}

}  // namespace pw
