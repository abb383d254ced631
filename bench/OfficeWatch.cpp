#include "bench/OfficeWatch.h"

#include <algorithm>
#include <string_view>

#include "bench/ProcFs.h"
#include "platform/files/FileUrl.h"

namespace pw::bench {

namespace {

// A process in the middle of an exec reads an empty command line (so do kernel threads and zombies);
// it is read again for this long before it counts as settled.
constexpr auto kExecWindow = std::chrono::seconds(2);

// The argument that starts with `marker` in a NUL-separated command line; empty when none does.
std::string_view ArgumentStartingWith(const std::string& cmdline, const std::string& marker) {
    for (std::size_t at = 0; at < cmdline.size();) {
        const std::size_t end = std::min(cmdline.find('\0', at), cmdline.size());
        const std::string_view argument(cmdline.data() + at, end - at);
        if (argument.starts_with(marker)) return argument;
        at = end + 1;
    }
    return {};
}

}  // namespace

OfficeWatch::OfficeWatch(const std::filesystem::path& root, const std::vector<std::string>& launcher)
    : marker_("-env:UserInstallation=" + files::FileUrl(root) + "/") {
    for (const std::string& argument : launcher) launcherCommandLine_ += argument + '\0';
    for (pid_t pid : ProcessIds()) others_.emplace(pid, Clock::time_point::min());
}

void OfficeWatch::Launched(pid_t pid) { others_[pid] = Clock::time_point::min(); }

void OfficeWatch::Look() {
    const auto now = Clock::now();
    const std::vector<pid_t> ids = ProcessIds();
    // A process id that has left the list may come back as another process.
    auto gone = [&](pid_t pid) { return std::find(ids.begin(), ids.end(), pid) == ids.end(); };
    std::erase_if(others_, [&](const auto& other) { return gone(other.first); });
    std::erase_if(offices_, gone);
    running_.clear();
    for (pid_t pid : ids) {
        if (!offices_.contains(pid)) {
            const auto other = others_.find(pid);
            if (other != others_.end() && now >= other->second) continue;
            const std::string cmdline = ProcEntry(pid, "cmdline");
            const std::string_view profile = ArgumentStartingWith(cmdline, marker_);
            if (cmdline.empty()) {
                others_.try_emplace(pid, now + kExecWindow);
                continue;
            }
            if (profile.empty()) {
                // A child of the executable that has not yet exec'd is read again.
                if (cmdline != launcherCommandLine_) others_[pid] = Clock::time_point::min();
                continue;
            }
            profiles_.emplace(profile);
            others_.erase(pid);
            offices_.insert(pid);
        }
        // A zombie has no memory left: an office that has ended is not running.
        const long peak = PeakMemoryKb(pid);
        if (peak > 0) running_.push_back(pid);
        peakKb_ = std::max(peakKb_, peak);
    }
}

}  // namespace pw::bench
