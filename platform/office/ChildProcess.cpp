#include "platform/office/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <system_error>
#include <thread>

extern char** environ;

namespace pw::office {

namespace {
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    pointers.reserve(strings.size() + 1);
    for (std::string& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

// The program's path: as given when it names a folder, else the first executable of that name on
// this process's PATH. Found before the fork, as the child may only make async-signal-safe calls.
std::string ProgramPath(const std::string& program) {
    if (program.find('/') != std::string::npos) return program;
    const char* path = std::getenv("PATH");
    std::string_view folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    for (;;) {
        const std::size_t colon = folders.find(':');
        const std::string_view folder = folders.substr(0, colon);
        const std::string candidate = (folder.empty() ? std::string(".") : std::string(folder)) + "/" + program;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        if (colon == std::string_view::npos) break;
        folders.remove_prefix(colon + 1);
    }
    throw std::system_error(ENOENT, std::generic_category(), program);
}

// Hands errno to the parent through `report` and ends the child.
[[noreturn]] void Fail(int report) {
    const int error = errno;
    [[maybe_unused]] const ssize_t written = ::write(report, &error, sizeof error);
    ::_exit(127);
}

// In the child between fork and exec: only async-signal-safe calls.
[[noreturn]] void BecomeProgram(const char* program, char* const* argv, char* const* envp, const char* sink,
                                pid_t parent, int report) {
    // Ended with this process, however it ends, so that it never runs on without its owner. The
    // owner may have died before the request took hold.
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0) Fail(report);
    if (::getppid() != parent) ::_exit(127);
    // The program starts with no blocked signals and default handlers, whatever this process set.
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    for (int signal = 1; signal < NSIG; ++signal) ::sigaction(signal, &byDefault, nullptr);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    const int input = ::open("/dev/null", O_RDONLY);
    const int output = ::open(sink, O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (input < 0 || output < 0) Fail(report);
    if (::dup2(input, STDIN_FILENO) < 0 || ::dup2(output, STDOUT_FILENO) < 0 || ::dup2(output, STDERR_FILENO) < 0)
        Fail(report);
    if (input > STDERR_FILENO) ::close(input);
    if (output > STDERR_FILENO) ::close(output);
    ::execve(program, argv, envp);
    Fail(report);
}
}  // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                           const std::vector<std::string>& environment, const std::filesystem::path& output) {
    const std::string path = ProgramPath(program);
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> envp = environment;
    std::vector<char*> argvPointers = Pointers(argv);
    std::vector<char*> envpPointers = Pointers(envp);
    const std::string sink = output.empty() ? std::string("/dev/null") : output.string();

    // The child writes why it could not become the program here; the pipe closes unwritten on exec.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
    const pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ == 0) BecomeProgram(path.c_str(), argvPointers.data(), envpPointers.data(), sink.c_str(), parent, report[1]);
    const int forkError = errno;
    ::close(report[1]);
    if (pid_ < 0) {
        ::close(report[0]);
        throw std::system_error(forkError, std::generic_category(), program);
    }
    int error = 0;
    ssize_t got;
    do {
        got = ::read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);
    if (got == static_cast<ssize_t>(sizeof error)) {
        Collect(true);
        pid_ = -1;
        throw std::system_error(error, std::generic_category(), program);
    }
    // Readable once the child has ended, so that a wait wakes at its end; without it waits poll.
    // (The C library's own declaration of pidfd_open cannot be linked from C++ on Debian 12.)
    pidfd_ = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
}

ChildProcess::~ChildProcess() {
    if (Running()) {
        Kill();
        Collect(true);
    }
    if (pidfd_ >= 0) ::close(pidfd_);
}

void ChildProcess::Collect(bool block) noexcept {
    if (pid_ <= 0 || exitCode_) return;
    int status = 0;
    pid_t got;
    do {
        got = waitpid(pid_, &status, block ? 0 : WNOHANG);
    } while (got < 0 && errno == EINTR);
    if (got == pid_) {
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    } else if (got < 0) {
        exitCode_ = -1;  // not ours to collect any more
    }
}

bool ChildProcess::Running() {
    Collect(false);
    return pid_ > 0 && !exitCode_;
}

std::optional<int> ChildProcess::ExitCode() {
    Collect(false);
    return exitCode_;
}

bool ChildProcess::WaitFor(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (Running()) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left <= std::chrono::milliseconds::zero()) return false;
        if (pidfd_ >= 0) {
            pollfd ended{pidfd_, POLLIN, 0};
            ::poll(&ended, 1, static_cast<int>(std::min<std::chrono::milliseconds>(left, std::chrono::seconds(1)).count()));
        } else {
            std::this_thread::sleep_for(std::min<std::chrono::milliseconds>(left, std::chrono::milliseconds(10)));
        }
    }
    return true;
}

void ChildProcess::Kill() noexcept {
    if (pid_ > 0 && !exitCode_) ::kill(pid_, SIGKILL);
}

std::vector<std::string> ChildProcess::EnvironmentWith(const std::vector<std::string>& overrides) {
    std::vector<std::string> result;
    auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    for (char** entry = environ; entry && *entry; ++entry) {
        const std::string current(*entry);
        bool replaced = false;
        for (const std::string& o : overrides) replaced = replaced || nameOf(o) == nameOf(current);
        if (!replaced) result.push_back(current);
    }
    result.insert(result.end(), overrides.begin(), overrides.end());
    return result;
}

}  // namespace pw::office
