#include "processing/MergerWatch.h"

#include "platform/core/Err.h"

namespace pw {

std::optional<launcher::ProgramEnd> WaitWhileItWorks(ProcessRun& run, int processId) {
    if (!run.startedPrograms) throw ObjectNotSet("startedPrograms");
    launcher::Launcher& programs = *run.startedPrograms;
    std::optional<launcher::ProgramActivity> seen;
    // Counted in looks rather than read off a clock: each look waits mergerLookEvery for the end.
    std::chrono::milliseconds idle{0};
    for (;;) {
        if (auto end = programs.Wait(processId, run.mergerLookEvery)) return end;
        const auto now = programs.Activity(processId);
        const bool worked = !now || !seen || *now != *seen || now->waitsForDisk;
        seen = now;
        idle = worked ? std::chrono::milliseconds(0) : idle + run.mergerLookEvery;
        if (idle < run.mergerStallLimit) continue;
        programs.Stop(processId);
        // Gone before anything looks at what it left: its lock on the target goes with it.
        (void)programs.Wait(processId, run.mergerStallLimit);
        return std::nullopt;
    }
}

}  // namespace pw
