#include "bench/Spawn.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace pw::bench {

namespace {

std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

std::optional<Ended> Collect(pid_t pid, int options) {
    int status = 0;
    rusage usage{};
    pid_t got;
    do {
        got = wait4(pid, &status, options, &usage);
    } while (got < 0 && errno == EINTR);
    if (got < 0) throw std::runtime_error("cannot collect process " + std::to_string(pid) + ": " + std::strerror(errno));
    if (got == 0) return std::nullopt;
    return Ended{status, usage.ru_maxrss};
}

}  // namespace

pid_t Spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
            const std::filesystem::path& output) {
    std::vector<std::string> args = arguments, env = environment;
    std::vector<char*> argp = Pointers(args), envp = Pointers(env);
    const std::string sink = output.empty() ? std::string("/dev/null") : output.string();

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, sink.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    const int error = posix_spawnp(&pid, args[0].c_str(), &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw std::runtime_error("cannot start " + args[0] + ": " + std::strerror(error));
    return pid;
}

std::optional<Ended> EndedYet(pid_t pid) { return Collect(pid, WNOHANG); }

Ended WaitForEnd(pid_t pid) { return *Collect(pid, 0); }

long RunToEnd(const std::vector<std::string>& arguments, const std::vector<std::string>& environment) {
    return WaitForEnd(Spawn(arguments, environment)).maxrssKb;
}

std::string DescribeStatus(int status) {
    if (WIFEXITED(status)) return "exit code " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
    return "status " + std::to_string(status);
}

}  // namespace pw::bench
