#include "tools/outlookhost/MailWatch.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/core/Err.h"

namespace pw::host {

namespace fs = std::filesystem;

MailWatch::MailWatch(const fs::path& stores) {
    fd_ = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (fd_ < 0 || ::pipe(wake_) != 0) throw Err(errnum::DeviceIO, std::strerror(errno), "inotify");
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(stores, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        // A store's own folder holds no mail: only the folders below it.
        if (it->is_directory() && it.depth() >= 1) Watch(it->path());
    }
    thread_ = std::thread([this] { Run(); });
}

MailWatch::~MailWatch() {
    if (wake_[1] >= 0) (void)::write(wake_[1], "x", 1);
    if (thread_.joinable()) thread_.join();
    for (int fd : {fd_, wake_[0], wake_[1]}) {
        if (fd >= 0) ::close(fd);
    }
}

void MailWatch::Watch(const fs::path& folder) {
    const int wd = ::inotify_add_watch(fd_, folder.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO);
    if (wd >= 0) folders_[wd] = folder;
}

std::vector<fs::path> MailWatch::Take() {
    std::lock_guard lock(mutex_);
    return std::exchange(arrived_, {});
}

void MailWatch::Run() {
    alignas(inotify_event) char buffer[8192];
    for (;;) {
        pollfd fds[2] = {{fd_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (fds[1].revents) return;
        const ssize_t got = ::read(fd_, buffer, sizeof buffer);
        if (got <= 0) continue;
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if (event->len == 0) continue;
            const fs::path name(event->name);
            const auto folder = folders_.find(event->wd);
            if (folder == folders_.end() || name.extension() != ".eml") continue;
            std::lock_guard lock(mutex_);
            arrived_.push_back(folder->second / name);
        }
    }
}

}  // namespace pw::host
