// What runs of the executable were handed in the temporary folder: noted while they live, removed by a
// later run when they died, and by the run itself as it ends.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "processing/CommandLine.h"
#include "processing/ProcessRun.h"
#include "shared/RunRecord.h"

namespace pw {

// Removes what the runs that died were handed and left: a page with its picture folders, a job file,
// the pages of its entries, a PDF to attach; only what lies in the temporary folder and is still the
// very file the run was handed. The items' attachment folders stay: a merger a dead run started may
// still read them. Errors are ignored.
void RemoveWhatDeadRunsLeft(ProcessRun& run) noexcept;

// The record of what the command line hands this run in the temporary folder: the one the add-in
// handed over with it (the file it names first, and for a job the pages of its entries), else one
// made here, noting the files the command line names and the pages of a job they name. Nothing when
// it hands nothing there, or when no record can be made.
std::unique_ptr<RunRecord> RecordHanded(ProcessRun& run, const CommandLine& line) noexcept;

// Removes, as the run ends, the pages and the job file the add-in handed it (the record was taken
// over) and it has not removed itself (a job that could not be read, entries that were skipped):
// they are of use to no one. What a person or a script handed the run stays. Errors are ignored.
void RemoveWhatRunWasHanded(ProcessRun& run, const RunRecord& record) noexcept;

}  // namespace pw
