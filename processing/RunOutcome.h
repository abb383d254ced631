// How a run of the executable ends for its caller: the exit code, and the one line that says why.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "shared/SharedObjects.h"

namespace pw {

// Notes that a conversion wrote no document for the destination (without extension) in the format.
void NoteFailedConversion(SharedObjects& so, const std::string& destination, std::int32_t format);

// EXIT_SUCCESS while nothing of the run failed; else writes the program's name and the run's first
// failure as one line to `err` and gives EXIT_FAILURE.
int RunExitCode(const SharedObjects& so, std::ostream& err);

}  // namespace pw
