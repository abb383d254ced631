// ProcessXML: works through a job file entry by entry and hands the outputs to the merger.
#pragma once

#include <string>

#include "processing/CommandLine.h"
#include "processing/ProcessRun.h"

namespace pw {

// Converts every "ConvertFile" entry of the job file while the progress notice shows; then, for a
// merge job, starts the merger with the outputs, or, for a forwarded batch, shows the mail that
// collected them. An entry whose format cannot be read is reported and skipped; a job file that
// does not load is reported. The job file is deleted in every case.
void ProcessXML(ProcessRun& run, const std::string& jobFile, const JobFlags& flags);

}  // namespace pw
