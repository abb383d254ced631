// Programs the tests start, through the office layer's child process: an argument vector, never a shell.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/office/ChildProcess.h"

namespace pw::test {

// Killed and collected if it still runs when it goes: no test leaves a process behind.
class ChildProcess : public office::ChildProcess {
public:
    // Starts `program` (looked up on PATH when it names no folder) with `arguments`. Each "NAME=value"
    // of `environment` replaces or adds to what the test inherits. Stdin is the null device; stdout and
    // stderr are appended to `log`, or dropped without one.
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                 const std::vector<std::string>& environment = {}, const std::filesystem::path& log = {})
        : office::ChildProcess(program, arguments, EnvironmentWith(environment), log) {}

    // Waits for the end: the exit code, 128 plus the signal's number when a signal ended it.
    int Wait();
};

struct ToolResult {
    int exitCode;
    std::string output;  // stdout and stderr together
};

// Runs a program to its end and collects what it prints.
ToolResult RunTool(const std::string& program, const std::vector<std::string>& arguments,
                   const std::vector<std::string>& environment = {});

}  // namespace pw::test
