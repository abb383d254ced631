#include "tests/support/LimitedRun.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "platform/office/ChildProcess.h"
#include "tests/support/ScopedTempDir.h"

namespace pw::test {

namespace {
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}
}  // namespace

LimitedRunResult RunWithFileSizeLimit(const std::string& program, const std::vector<std::string>& arguments,
                                      const std::vector<std::string>& environment, rlim_t fileSizeLimit,
                                      bool survivesLimit) {
    const ScopedTempDir folder;
    const std::filesystem::path output = folder.path() / "output";
    // Everything the child needs is made before the fork: after it, only system calls.
    std::vector<std::string> argumentTexts{program};
    argumentTexts.insert(argumentTexts.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environmentTexts = office::ChildProcess::EnvironmentWith(environment);
    const std::vector<char*> argv = Pointers(argumentTexts), envp = Pointers(environmentTexts);
    const rlimit limit{fileSizeLimit, fileSizeLimit};

    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int in = ::open("/dev/null", O_RDONLY);
        if (out < 0 || in < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(out, 2) < 0) ::_exit(126);
        ::signal(SIGXFSZ, survivesLimit ? SIG_IGN : SIG_DFL);
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
        ::execve(program.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    LimitedRunResult result;
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    else result.exitCode = WEXITSTATUS(status);
    result.output = ReadAll(output);
    return result;
}

}  // namespace pw::test
