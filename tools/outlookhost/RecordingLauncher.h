// A launcher in front of the real one that remembers the programs started, so the host can wait for them.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/launcher/Launcher.h"

namespace pw::host {

class RecordingLauncher final : public launcher::Launcher {
public:
    explicit RecordingLauncher(std::shared_ptr<launcher::Launcher> inner) : inner_(std::move(inner)) {}

    int Spawn(const std::string& program, const std::vector<std::string>& args) override {
        const int pid = inner_->Spawn(program, args);
        started_.push_back(pid);
        return pid;
    }
    std::optional<launcher::ProgramEnd> Wait(int pid, std::chrono::milliseconds limit) override {
        return inner_->Wait(pid, limit);
    }
    std::optional<launcher::ProgramActivity> Activity(int pid) override { return inner_->Activity(pid); }
    void Stop(int pid) override { inner_->Stop(pid); }
    void ShellExecute(const std::string& file) override { inner_->ShellExecute(file); }

    // Waits for every program started so far, each at most `limit`; false when one still runs.
    bool WaitForAll(std::chrono::milliseconds limit) {
        bool ended = true;
        for (const int pid : started_) ended = inner_->Wait(pid, limit) && ended;
        return ended;
    }

private:
    std::shared_ptr<launcher::Launcher> inner_;
    std::vector<int> started_;
};

}  // namespace pw::host
