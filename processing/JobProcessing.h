// ProcessXML: works through a job file entry by entry and hands the outputs to the merger.
#pragma once

#include <string>

#include "processing/ProcessRun.h"

namespace pw {

void ProcessXML(ProcessRun& run, const std::string& jobFile, bool forward, bool merge, bool addToExisting);

}  // namespace pw
