// Programs the benchmark starts without a shell, and what their end reports: status and peak memory.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pw::bench {

// Starts `arguments[0]` (looked up in PATH) with exactly `environment`; stdin from the null device,
// stdout and stderr to `output` (the null device when empty). Throws std::runtime_error when it
// cannot start.
pid_t Spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
            const std::filesystem::path& output = {});

struct Ended {
    int status;      // as wait4 gives it
    long maxrssKb;   // wait4's maxrss: the process's own or that of a child it collected, the larger
};

// The end of a started process once it has ended, collected; empty while it runs.
std::optional<Ended> EndedYet(pid_t pid);

// Waits for a started process's end and collects it.
Ended WaitForEnd(pid_t pid);

// Runs a program to its end, its output discarded; gives the peak resident memory (kB) of its
// largest process.
long RunToEnd(const std::vector<std::string>& arguments, const std::vector<std::string>& environment);

// "exit code N" or "signal N", for messages.
std::string DescribeStatus(int status);

}  // namespace pw::bench
