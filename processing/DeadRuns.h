// What runs of the executable that died left in the temporary folder: found through their records
// and removed by a later run.
#pragma once

#include <string>
#include <vector>

#include "processing/CommandLine.h"
#include "processing/ProcessRun.h"
#include "processing/RunRecord.h"

namespace pw {

// Removes what the runs that died were handed and left: a page with its picture folders, a job file
// with the pages its entries name, a PDF to attach; only what lies in the temporary folder. The items'
// attachment folders stay: a merger a dead run started may still read them. Errors are ignored.
void RemoveWhatDeadRunsLeft(ProcessRun& run) noexcept;

// A record of what the command line hands this run in the temporary folder; nothing when it hands
// nothing there, or when no record can be made.
std::unique_ptr<RunRecord> RecordHanded(ProcessRun& run, const CommandLine& line) noexcept;

}  // namespace pw
