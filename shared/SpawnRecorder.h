// A launcher in front of the real one that tells which programs one step started.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/launcher/Launcher.h"

namespace pw {

// Every call goes on to the launcher behind. A composition root puts this launcher behind RunApp
// (the shell object and the shared objects), so that a run can learn the process ids of the
// mergers it starts and wait for them, and the add-in those of the executables it hands work to.
class SpawnRecorder final : public launcher::Launcher {
public:
    explicit SpawnRecorder(std::shared_ptr<launcher::Launcher> inner);

    int Spawn(const std::string& program, const std::vector<std::string>& args) override;
    std::optional<launcher::ProgramEnd> Wait(int pid, std::chrono::milliseconds limit) override;
    std::optional<launcher::ProgramActivity> Activity(int pid) override;
    void Stop(int pid) override;
    void ShellExecute(const std::string& file) override;

    // Runs the step and gives the ids of the programs started while it ran, in order.
    std::vector<int> StartedDuring(const std::function<void()>& step);

private:
    std::shared_ptr<launcher::Launcher> inner_;
    std::vector<int>* recording_ = nullptr;
};

}  // namespace pw
