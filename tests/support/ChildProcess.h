// Programs the tests start: an argument vector and never a shell, as the system itself starts them.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pw::test {

// A started program, killed and reaped if it still runs when the object goes: no test leaves a
// process behind.
class ChildProcess {
public:
    // Starts `program` (looked up on PATH when it names no folder) with `arguments`. Each "NAME=value"
    // of `environment` replaces or adds to what the test inherits. Stdin is /dev/null; stdout and
    // stderr go to `log`, made afresh, or with no log to a pipe that CollectOutput reads. Raises
    // std::runtime_error when the program cannot start.
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                 const std::vector<std::string>& environment = {}, const std::filesystem::path& log = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    // Reads what the program prints until it closes its output (pipe only).
    std::string CollectOutput();
    // Waits for the end: the exit code, or -1 when the program did not exit normally.
    int Wait();
    // The exit code (as Wait gives it) once the program has ended; nothing while it runs.
    std::optional<int> Ended();
    void Kill();

private:
    pid_t pid_ = -1;
    int pipe_ = -1;  // the reading end, with no log
    std::optional<int> exitCode_;
};

struct ToolResult {
    int exitCode;
    std::string output;  // stdout and stderr together
};

// Runs a program to its end and collects what it prints.
ToolResult RunTool(const std::string& program, const std::vector<std::string>& arguments,
                   const std::vector<std::string>& environment = {});

}  // namespace pw::test
