#include "tests/support/FakeLauncher.h"

#include <signal.h>

namespace pw::test {

void FakeLauncher::MaybeFail() {
    if (failure_) {
        Err err = std::move(*failure_);
        failure_.reset();
        throw err;
    }
}

int FakeLauncher::Spawn(const std::string& program, const std::vector<std::string>& args) {
    MaybeFail();
    calls_.push_back({"Spawn", program, args});
    if (pids.empty()) return nextPid_++;
    const int pid = pids.front();
    pids.erase(pids.begin());
    return pid;
}

std::optional<launcher::ProgramEnd> FakeLauncher::Wait(int pid, std::chrono::milliseconds limit) {
    calls_.push_back({"Wait", std::to_string(pid), {std::to_string(limit.count())}});
    if (onWait) onWait(pid);
    if (hung_.contains(pid)) return std::nullopt;
    const auto end = ends_.find(pid);
    return end == ends_.end() ? launcher::ProgramEnd{} : end->second;
}

std::optional<launcher::ProgramActivity> FakeLauncher::Activity(int pid) {
    if (activity) return activity(pid);
    if (!hung_.contains(pid)) return std::nullopt;
    return launcher::ProgramActivity{};
}

void FakeLauncher::Stop(int pid) {
    calls_.push_back({"Stop", std::to_string(pid), {}});
    if (hung_.erase(pid) > 0) ends_[pid] = launcher::ProgramEnd{0, SIGKILL};
}

void FakeLauncher::ShellExecute(const std::string& file) {
    MaybeFail();
    calls_.push_back({"ShellExecute", file, {}});
}

}  // namespace pw::test
