// Watches /proc for the offices a run starts on profiles under its temporary folder, and their memory.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace pw::bench {

class OfficeWatch {
public:
    // Made before the run starts: the processes running then are not the run's and are never read.
    // `root`: the run's temporary folder; `launcher`: the arguments the executable is started with.
    OfficeWatch(const std::filesystem::path& root, const std::vector<std::string>& launcher);

    // The executable, once started: itself it is not read again, its children are until they exec.
    void Launched(pid_t pid);

    // Looks once: notes every office running now, its profile and its peak memory.
    void Look();

    // The distinct profiles seen: one per office started, its restart included.
    const std::set<std::string>& profiles() const { return profiles_; }
    long peakKb() const { return peakKb_; }
    // The offices alive at the last look.
    const std::vector<pid_t>& running() const { return running_; }

private:
    using Clock = std::chrono::steady_clock;

    std::string marker_;
    // The executable's command line as /proc shows it: its children show it until they exec.
    std::string launcherCommandLine_;
    // Processes that are not offices of the run, with the time until which their command line is
    // read again. Opening a /proc file is what a look costs, so a settled process is not read again.
    std::unordered_map<pid_t, Clock::time_point> others_;
    // Offices seen: only their memory is read again.
    std::unordered_set<pid_t> offices_;
    std::set<std::string> profiles_;
    long peakKb_ = 0;
    std::vector<pid_t> running_;
};

}  // namespace pw::bench
