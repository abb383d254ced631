// Runs the argument-recording helper program as a child and reads back what it received.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pw::test {

// Copies the helper into `folder` under `name` (runnable), so that it records into that folder.
std::string InstallArgvRecorder(const std::filesystem::path& folder, const std::string& name);

// The arguments the helper in `folder` recorded, once it has; nothing after the timeout.
std::optional<std::vector<std::string>> WaitForRecordedArgs(const std::filesystem::path& folder,
                                                           std::chrono::milliseconds timeout = std::chrono::seconds(10));

// True once the process is gone entirely (ended and reaped); false after the timeout.
bool WaitUntilReaped(int pid, std::chrono::milliseconds timeout = std::chrono::seconds(10));

// True once the process has ended, reaped or not: a process of another's whose parent died is left
// to a reaper that may be slow to come; false after the timeout.
bool WaitUntilEnded(int pid, std::chrono::milliseconds timeout = std::chrono::seconds(10));

}  // namespace pw::test
