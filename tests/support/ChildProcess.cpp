#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace pw::test {

namespace {

// The test's environment with the given entries in place of the ones of the same name.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& changes) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        bool replaced = false;
        for (const std::string& change : changes)
            replaced = replaced || text.rfind(change.substr(0, change.find('=') + 1), 0) == 0;
        if (!replaced) environment.push_back(text);
    }
    environment.insert(environment.end(), changes.begin(), changes.end());
    return environment;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

int ExitCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

}  // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                           const std::vector<std::string>& environment, const std::filesystem::path& log) {
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> envv = EnvironmentWith(environment);
    auto argp = Pointers(argv);
    auto envp = Pointers(envv);

    int pipeEnds[2] = {-1, -1};
    if (log.empty() && pipe(pipeEnds) != 0) throw std::runtime_error("pipe: " + std::string(std::strerror(errno)));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (log.empty()) {
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    const int error = posix_spawnp(&pid_, program.c_str(), &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (log.empty()) {
        close(pipeEnds[1]);
        pipe_ = pipeEnds[0];
    }
    if (error != 0) {
        if (pipe_ >= 0) close(pipe_);
        pid_ = -1;
        throw std::runtime_error("cannot start " + program + ": " + std::strerror(error));
    }
}

ChildProcess::~ChildProcess() {
    if (!Ended()) Kill();
    if (pipe_ >= 0) close(pipe_);
}

std::string ChildProcess::CollectOutput() {
    std::string output;
    if (pipe_ < 0) return output;
    char buffer[4096];
    for (ssize_t got; (got = read(pipe_, buffer, sizeof buffer)) != 0;) {
        if (got < 0) {
            if (errno == EINTR) continue;
            break;
        }
        output.append(buffer, static_cast<std::size_t>(got));
    }
    return output;
}

int ChildProcess::Wait() {
    if (!exitCode_) {
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        exitCode_ = ExitCode(status);
    }
    return *exitCode_;
}

std::optional<int> ChildProcess::Ended() {
    if (!exitCode_) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) exitCode_ = ExitCode(status);
    }
    return exitCode_;
}

void ChildProcess::Kill() {
    if (exitCode_) return;
    kill(pid_, SIGKILL);
    Wait();
}

ToolResult RunTool(const std::string& program, const std::vector<std::string>& arguments,
                   const std::vector<std::string>& environment) {
    ChildProcess tool(program, arguments, environment);
    std::string output = tool.CollectOutput();
    return {tool.Wait(), std::move(output)};
}

}  // namespace pw::test
