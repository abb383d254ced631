#include "platform/launcher/LinuxLauncher.h"

#include <dlfcn.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>

#include "platform/files/FileErr.h"
#include "platform/launcher/ProcessTree.h"

extern char** environ;

namespace pw::launcher {

namespace {

constexpr const char* kSource = "WScript.Shell";
// How often a wait looks at a child that no thread reaps.
constexpr std::chrono::milliseconds kUnwatchedPoll{20};
constexpr const char* kOpener = "xdg-open";

// Keeps the module that holds this code loaded for the life of the process: a reaper thread
// below may still be waiting when the host unloads the add-in, and must have code to return to.
void PinOwnModule() {
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&PinOwnModule), &info) == 0 || !info.dli_fname) return;
    // The handle is kept on purpose; RTLD_NOLOAD only looks the module up, it loads nothing.
    (void)::dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

ProgramEnd EndOf(int status) {
    if (WIFSIGNALED(status)) return {0, WTERMSIG(status)};
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 0, 0};
}

// The children a launcher started that have not been seen to end, and how those that did ended.
// Shared with the reaper threads, which may outlive the launcher.
class Children {
public:
    void Started(pid_t pid) {
        const std::lock_guard lock(mutex_);
        running_.insert(pid);
        ends_.erase(pid);
    }

    void Ended(pid_t pid, int status) {
        {
            const std::lock_guard lock(mutex_);
            running_.erase(pid);
            ends_[pid] = EndOf(status);
        }
        ended_.notify_all();
    }

    // No thread watches this child: whoever waits for it reaps it.
    void Unwatched(pid_t pid) {
        const std::lock_guard lock(mutex_);
        running_.erase(pid);
        unwatched_.insert(pid);
    }

    // Started here and not seen to end: its id still names it.
    bool Running(pid_t pid) {
        const std::lock_guard lock(mutex_);
        return running_.contains(pid) || unwatched_.contains(pid);
    }

    std::optional<ProgramEnd> WaitFor(pid_t pid, std::chrono::milliseconds limit) {
        std::unique_lock lock(mutex_);
        if (unwatched_.contains(pid)) {
            lock.unlock();
            // No thread reaps this child: look at it now and then until it ends or the time is up.
            const auto deadline = std::chrono::steady_clock::now() + limit;
            int status = 0;
            for (;;) {
                const pid_t ended = ::waitpid(pid, &status, WNOHANG);
                if (ended == pid || (ended < 0 && errno != EINTR)) break;
                if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
                std::this_thread::sleep_for(kUnwatchedPoll);
            }
            lock.lock();
            unwatched_.erase(pid);
            ends_[pid] = EndOf(status);
            return ends_[pid];
        }
        if (!ended_.wait_for(lock, limit, [&] { return !running_.contains(pid); })) return std::nullopt;
        const auto end = ends_.find(pid);
        return end == ends_.end() ? ProgramEnd{} : end->second;
    }

private:
    std::mutex mutex_;
    std::condition_variable ended_;
    std::set<pid_t> running_;
    std::set<pid_t> unwatched_;
    // Kept for a later wait: a few bytes for each program a session starts.
    std::map<pid_t, ProgramEnd> ends_;
};

// Each child gets a thread that blocks in waitpid() until the child ends, so an ended child never
// lingers as a zombie, however long the add-in runs and whether or not anything is started later.
// A SIGCHLD handler would be process-wide, which a library inside a host must not take over, and
// sweeping with WNOHANG on each call would leave the last child a zombie until the next call.
// The thread costs nothing while it waits and ends with its child.
void ReapWhenDone(pid_t pid, const std::shared_ptr<Children>& children) {
    children->Started(pid);
    try {
        std::thread([pid, children] {
            int status = 0;
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            children->Ended(pid, status);
        }).detach();
    } catch (const std::system_error&) {
        // No thread to spare: the child still runs, and is reaped by a wait for it or with the
        // host's own exit.
        children->Unwatched(pid);
    }
}

pid_t SpawnOrThrow(const std::string& program, const std::vector<std::string>& args, bool searchPath,
                   const std::shared_ptr<Children>& children) {
    std::vector<char*> argv;
    argv.reserve(args.size() + 2);
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    PinOwnModule();
    pid_t pid = 0;
    const int rc = searchPath ? ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ)
                              : ::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) throw files::FileErrFromErrno(rc, kSource);
    ReapWhenDone(pid, children);
    return pid;
}

class LinuxLauncher final : public Launcher {
public:
    int Spawn(const std::string& program, const std::vector<std::string>& args) override {
        return SpawnOrThrow(program, args, false, children_);
    }

    std::optional<ProgramEnd> Wait(int pid, std::chrono::milliseconds limit) override {
        return children_->WaitFor(pid, limit);
    }

    std::optional<ProgramActivity> Activity(int pid) override {
        if (!children_->Running(pid)) return std::nullopt;
        return TreeActivity(pid);
    }

    void Stop(int pid) override {
        // Only a child of ours that has not been reaped: its id cannot have passed to another process.
        if (!children_->Running(pid)) return;
        // The tree is listed before the first signal, while every process of it still hangs below.
        for (const pid_t member : ProcessTree(pid)) ::kill(member, SIGKILL);
    }

    void ShellExecute(const std::string& file) override { SpawnOrThrow(kOpener, {file}, true, children_); }

private:
    std::shared_ptr<Children> children_ = std::make_shared<Children>();
};

}  // namespace

std::shared_ptr<Launcher> MakeLinuxLauncher() { return std::make_shared<LinuxLauncher>(); }

}  // namespace pw::launcher
