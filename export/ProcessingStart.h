// The start of the processing executable on what the add-in hands it in the temporary folder.
#pragma once

#include <string>
#include <vector>

#include "shared/SharedObjects.h"

namespace pw {

// How a start went: whether the executable was started, and the processes that were (where the
// composition root records them).
struct ProcessingStart {
    bool started = false;
    std::vector<int> processes;
};

// Starts the processing executable with the argument text, as RunApp does. What it is handed (the file
// the command line names first, then the pages a job lists) is noted in a run record first, held by
// the add-in until the executable has started and then named for it, so that whatever becomes of the
// run, what it was handed is found and removed; a start that fails leaves the record to the next
// run's sweep. Never raises.
ProcessingStart StartProcessing(SharedObjects& so, const std::string& arguments,
                                const std::vector<std::string>& handed);

}  // namespace pw
