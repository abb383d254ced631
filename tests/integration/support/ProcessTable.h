// The live processes, found by what their command lines name: the offices and programs a run left.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace pw::test {

struct LiveProcess {
    pid_t pid;
    std::vector<std::string> arguments;  // as the kernel keeps them, the program first
};

// Every process that has not ended; a zombie has, only its parent's wait is missing.
std::vector<LiveProcess> LiveProcesses();

// Processes one of whose arguments mentions `text` (a folder under a test's temporary folder).
std::vector<pid_t> ProcessesMentioning(const std::string& text);

// The profiles of the offices running on a folder under `root`: one per office, a restart included.
std::set<std::string> OfficeProfilesUnder(const std::filesystem::path& root);

}  // namespace pw::test
