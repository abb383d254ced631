#include "tools/outlookhost/MailWatch.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace pw::host {

namespace fs = std::filesystem;

namespace {

Err SystemErr(int error) { return Err(errnum::DeviceIO, std::strerror(error), "inotify"); }

files::UniqueFd Inotify() {
    files::UniqueFd events(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK));
    if (!events) throw SystemErr(errno);
    return events;
}

}  // namespace

MailWatch::MailWatch(const fs::path& stores) : MailWatch(stores, Inotify()) {}

// The descriptors are members that close themselves: a start that fails part way leaves none open.
MailWatch::MailWatch(const fs::path& stores, files::UniqueFd events)
    : events_(std::move(events)), wake_(MakeWakePipe()) {
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(stores, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        // A store's own folder holds no mail: only the folders below it.
        if (it->is_directory() && it.depth() >= 1) Watch(it->path());
    }
    thread_ = std::thread([this] { Run(); });
}

MailWatch::~MailWatch() {
    (void)::write(wake_.write.get(), "x", 1);
    if (thread_.joinable()) thread_.join();
}

MailWatch::WakePipe MailWatch::MakeWakePipe() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) throw SystemErr(errno);
    return WakePipe{files::UniqueFd(ends[0]), files::UniqueFd(ends[1])};
}

void MailWatch::Watch(const fs::path& folder) {
    const int wd = ::inotify_add_watch(events_.get(), folder.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO);
    if (wd >= 0) folders_[wd] = folder;
}

std::vector<fs::path> MailWatch::Take() {
    std::lock_guard lock(mutex_);
    if (arrived_.empty() && stopped_) throw *stopped_;
    return std::exchange(arrived_, {});
}

void MailWatch::Stop(Err why) {
    std::lock_guard lock(mutex_);
    stopped_ = std::move(why);
}

void MailWatch::Run() {
    alignas(inotify_event) char buffer[8192];
    for (;;) {
        pollfd fds[2] = {{events_.get(), POLLIN, 0}, {wake_.read.get(), POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return Stop(SystemErr(errno));
        }
        if (fds[1].revents) return;
        const ssize_t got = ::read(events_.get(), buffer, sizeof buffer);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        // An error that does not pass would wake the poll again at once, for ever: the watch stops.
        if (got < 0) return Stop(SystemErr(errno));
        if (got == 0) return Stop(Err(errnum::DeviceIO, "The file system's notices ended", "inotify"));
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
