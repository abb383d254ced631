// What /proc and getrusage tell about running processes: their arguments, CPU time and peak memory.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace pw::bench {

// The machine's load averages over 1, 5 and 15 minutes, as /proc/loadavg writes them.
std::string LoadAverage();

// VmHWM of one process in kB; 0 when it is gone.
long PeakMemoryKb(pid_t pid);

// VmHWM in kB of the processes whose command line mentions `text`: the office started on that folder.
long PeakMemoryOfProcessesMentioning(const std::string& text);

// CPU time in ms (user and system) of the processes whose command line mentions `text`.
double CpuMsOfProcessesMentioning(const std::string& text);

// CPU time in ms (user and system) of this program so far.
double OwnCpuMs();

// The ids of the processes listed in /proc now, zombies included.
std::vector<pid_t> ProcessIds();

// /proc/<pid>/<name> read whole; empty when the process is gone.
std::string ProcEntry(pid_t pid, const char* name);

}  // namespace pw::bench
