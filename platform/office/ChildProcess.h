// A program this layer starts and owns: started from an argument vector, never through a shell, and
// ended with its owner.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pw::office {

class ChildProcess {
public:
    // `program` without a slash is looked up in PATH. `environment` is the child's whole environment
    // ("NAME=value"); `output` receives its stdout and stderr (the null device when empty).
    // Throws std::system_error when the program cannot be started.
    // The system kills the child when the thread that starts it ends, be it by a signal or a crash:
    // start it from a thread that lives as long as it should.
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                 const std::vector<std::string>& environment, const std::filesystem::path& output = {});
    // Kills the child if it still runs and collects it, so that it never lingers.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const noexcept { return pid_; }
    bool Running();
    // The exit code once ended; a child ended by a signal gives 128 plus the signal's number.
    std::optional<int> ExitCode();
    // True when it ended within `limit`.
    bool WaitFor(std::chrono::milliseconds limit);
    void Kill() noexcept;

    // This process's environment with `overrides` ("NAME=value") put in place of same-named entries.
    static std::vector<std::string> EnvironmentWith(const std::vector<std::string>& overrides);

private:
    void Collect(bool block) noexcept;

    pid_t pid_ = -1;
    int pidfd_ = -1;
    std::optional<int> exitCode_;
};

}  // namespace pw::office
