#include "shared/SpawnRecorder.h"

#include <utility>

#include "platform/core/Err.h"

namespace pw {

SpawnRecorder::SpawnRecorder(std::shared_ptr<launcher::Launcher> inner) : inner_(std::move(inner)) {}

int SpawnRecorder::Spawn(const std::string& program, const std::vector<std::string>& args) {
    if (!inner_) throw ObjectNotSet("launcher");
    const int pid = inner_->Spawn(program, args);
    if (recording_) recording_->push_back(pid);
    return pid;
}

std::optional<launcher::ProgramEnd> SpawnRecorder::Wait(int pid, std::chrono::milliseconds limit) {
    if (!inner_) throw ObjectNotSet("launcher");
    return inner_->Wait(pid, limit);
}

std::optional<launcher::ProgramActivity> SpawnRecorder::Activity(int pid) {
    if (!inner_) throw ObjectNotSet("launcher");
    return inner_->Activity(pid);
}

void SpawnRecorder::Stop(int pid) {
    if (!inner_) throw ObjectNotSet("launcher");
    inner_->Stop(pid);
}

void SpawnRecorder::ShellExecute(const std::string& file) {
    if (!inner_) throw ObjectNotSet("launcher");
    inner_->ShellExecute(file);
}

std::vector<int> SpawnRecorder::StartedDuring(const std::function<void()>& step) {
    std::vector<int> started;
    std::vector<int>* const outer = std::exchange(recording_, &started);
    try {
        step();
    } catch (...) {
        recording_ = outer;
        throw;
    }
    recording_ = outer;
    if (outer) outer->insert(outer->end(), started.begin(), started.end());
    return started;
}

}  // namespace pw
