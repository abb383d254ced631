// The processing executable's start routine, its one shutdown and the hooks the shared modules call.
#pragma once

#include <string_view>

#include "processing/ProcessRun.h"

namespace pw {

// Reads the argument text, runs the job, attach or single-conversion mode and ends through Terminate.
// An empty text shows "Invalid command!" and ends the process at once.
void Main(ProcessRun& run, std::string_view argumentText);

// Releases everything, quits the office instances the run made, unloads every form, ends the process.
void Terminate(ProcessRun& run) noexcept;

// The hook the error reporter calls; the executable has nothing to do there.
void subErrorHook();

// Releases the namespace, then the Application; Outlook itself keeps running.
void subReleaseOutlookObjects(SharedObjects& so) noexcept;

}  // namespace pw
