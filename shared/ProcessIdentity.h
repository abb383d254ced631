// A process told apart from a later one that reuses its id: by its id and its start time.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace pw {

// The process's start time in clock ticks since boot, as text; nothing when there is no such process
// or it has ended and is not yet reaped.
std::optional<std::string> ProcessStartTime(pid_t pid);

// Whether the process `pid` that started at `startTime` still lives.
bool ProcessLives(pid_t pid, const std::string& startTime);

}  // namespace pw
