// What Linux tells in /proc of a running process, the processes it started and the file locks they
// wait for: how a launcher judges whether a program still works, and what it ends to stop one.
#pragma once

#include <sys/types.h>

#include <optional>
#include <vector>

#include "platform/launcher/Launcher.h"

namespace pw::launcher {

// The process and every process below it, the process first; empty when it is gone.
std::vector<pid_t> ProcessTree(pid_t pid);

// The activity of the process and the processes below it, and, while one of them waits for a file
// lock, of the lock's holder and the processes below that; nothing when the process is gone or has
// ended (a zombie not reaped yet).
std::optional<ProgramActivity> TreeActivity(pid_t pid);

}  // namespace pw::launcher
