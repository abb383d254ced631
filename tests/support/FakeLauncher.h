// A launcher that starts nothing: it records what it was asked to start or open, and can fail.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Err.h"
#include "platform/launcher/Launcher.h"

namespace pw::test {

class FakeLauncher final : public launcher::Launcher {
public:
    struct Call {
        std::string kind;  // "Spawn", "ShellExecute", "Wait" or "Stop"
        std::string program;  // for "Wait" and "Stop", the process id
        std::vector<std::string> args;
        bool operator==(const Call&) const = default;
    };

    // The next call raises this error and records nothing.
    void FailNext(Err err) { failure_ = std::move(err); }
    // Ids Spawn gives, in order, before its own 4242, 4243, ...: real processes a test started to
    // stand for the programs.
    std::vector<int> pids;

    // Gives the process ids 4242, 4243, ... in the order of the calls.
    int Spawn(const std::string& program, const std::vector<std::string>& args) override;
    // Records the wait (with its limit in milliseconds as its one argument) and returns at once: the
    // process's end from `ends_` (an exit with 0 when it has none there), nothing when it is among
    // the hung ones.
    std::optional<launcher::ProgramEnd> Wait(int pid, std::chrono::milliseconds limit) override;
    // What `activity` says of the process; without it, nothing for one that has ended and the same
    // standing count every time for a hung one: it makes no progress. Not recorded.
    std::optional<launcher::ProgramActivity> Activity(int pid) override;
    // Records the stop; a hung process then ends as killed by SIGKILL.
    void Stop(int pid) override;
    void ShellExecute(const std::string& file) override;

    std::vector<Call> calls_;
    // Processes that never end.
    std::set<int> hung_;
    // How processes end, by process id: a merger that fails or is killed.
    std::map<int, launcher::ProgramEnd> ends_;
    // Runs inside each wait, as the time a wait takes.
    std::function<void(int pid)> onWait;
    // What each look at a process finds, when a test scripts it.
    std::function<std::optional<launcher::ProgramActivity>(int pid)> activity;

private:
    void MaybeFail();
    std::optional<Err> failure_;
    int nextPid_ = 4242;
};

}  // namespace pw::test
