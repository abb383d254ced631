// How a run of the executable ends for its caller: the exit code, and the one line that says why.
#pragma once

#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <string>

#include "processing/ProcessRun.h"
#include "shared/SharedObjects.h"

namespace pw {

// Notes that a conversion wrote no document for the destination (without extension) in the format.
void NoteFailedConversion(SharedObjects& so, const std::string& destination, std::int32_t format);

// EXIT_SUCCESS while nothing of the run failed; else writes the program's name and the run's first
// failure as one line to `err` and gives EXIT_FAILURE.
int RunExitCode(const SharedObjects& so, std::ostream& err);

// Writes the program's name and the line to the run's standard error: something the caller should
// learn of that fails nothing of the run, which ends as its items did.
void NoteOnStandardError(const ProcessRun& run, const std::string& line);

// A span for a message: "1 second", "120 seconds", "250 milliseconds".
std::string DurationText(std::chrono::milliseconds span);

}  // namespace pw
