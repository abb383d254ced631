// Stands in for the ways the system starts other processes: a program with its arguments, and the
// shell's open action for documents and addresses. Nothing passes through a command shell.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pw::launcher {

// What a program's file name ends in: ".exe" where the system was specified, nothing on Linux.
inline constexpr std::string_view kProgramSuffix = "";

// How a program ended: the code it exited with, or the signal that ended it.
struct ProgramEnd {
    int exitCode = 0;  // 0 when a signal ended it
    int signal = 0;    // 0 when it exited
    bool operator==(const ProgramEnd&) const = default;
};

// What a running program has done so far, to tell a program that works, however slowly, from one
// that is stuck: a program that works uses a processor, writes, or waits for the disk.
struct ProgramActivity {
    std::uint64_t processorTime = 0;  // clock ticks spent on a processor
    std::uint64_t bytesWritten = 0;   // bytes handed to write calls
    bool waitsForDisk = false;        // waiting for the disk at this moment
    bool operator==(const ProgramActivity&) const = default;
};

class Launcher {
public:
    virtual ~Launcher() = default;
    // Starts the program (a path, not searched for) with these arguments and returns at once with its
    // process id; raises pw::Err when it cannot be started. The launcher reaps it when it ends.
    virtual int Spawn(const std::string& program, const std::vector<std::string>& args) = 0;
    // Blocks until the program that Spawn started with this process id has ended, or until `limit`
    // has passed; how it ended once it has (at once when it had ended already; a process not started
    // here counts as one that exited with 0), nothing while it still runs.
    virtual std::optional<ProgramEnd> Wait(int pid, std::chrono::milliseconds limit) = 0;
    // What the program that Spawn started with this process id has done so far, counting the programs
    // it started and, while it waits for a file lock, what the lock's holder does, since it goes on
    // as soon as the holder is done. Nothing once it has ended.
    virtual std::optional<ProgramActivity> Activity(int pid) = 0;
    // Ends that program, and the programs it started, at once: it gets no chance to clean up. One
    // that has ended already is left alone. Wait then tells how it ended.
    virtual void Stop(int pid) = 0;
    // Stands in for ShellExecute's default action: opens a document or address with the desktop's
    // handler, the target handed over as one argument.
    virtual void ShellExecute(const std::string& file) = 0;
};

}  // namespace pw::launcher
