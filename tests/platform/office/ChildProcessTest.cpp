#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>
#include <thread>

#include "platform/office/ChildProcess.h"
#include "tests/support/ScopedTempDir.h"

namespace pw::office {
namespace {

using namespace std::chrono_literals;

TEST(ChildProcessTest, GivesTheExitCodeOnceEnded) {
    ChildProcess yes("true", {}, ChildProcess::EnvironmentWith({}));
    ChildProcess no("false", {}, ChildProcess::EnvironmentWith({}));
    ASSERT_TRUE(yes.WaitFor(10s));
    ASSERT_TRUE(no.WaitFor(10s));
    EXPECT_EQ(yes.ExitCode(), 0);
    EXPECT_EQ(no.ExitCode(), 1);
    EXPECT_FALSE(no.Running());
}

TEST(ChildProcessTest, AKilledChildEndsWithTheSignalsCode) {
    ChildProcess sleeper("sleep", {"30"}, ChildProcess::EnvironmentWith({}));
    EXPECT_TRUE(sleeper.Running());
    EXPECT_FALSE(sleeper.ExitCode());
    sleeper.Kill();
    ASSERT_TRUE(sleeper.WaitFor(10s));
    EXPECT_EQ(sleeper.ExitCode(), 128 + SIGKILL);
}

TEST(ChildProcessTest, AChildStillRunningIsKilledWithItsObject) {
    pid_t pid;
    {
        ChildProcess sleeper("sleep", {"30"}, ChildProcess::EnvironmentWith({}));
        pid = sleeper.pid();
    }
    EXPECT_EQ(kill(pid, 0), -1);
    EXPECT_EQ(errno, ESRCH);
}

// Gone, or a zombie that only waits for its new parent to collect it.
bool Ended(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t state = text.rfind(')');
    return text.empty() || (state != std::string::npos && text.compare(state, 3, ") Z") == 0);
}

TEST(ChildProcessTest, AChildEndsWithAnOwnerThatIsKilled) {
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t owner = fork();
    ASSERT_GE(owner, 0);
    if (owner == 0) {
        // The owner: starts a child, hands its id over and waits to be killed.
        ChildProcess sleeper("sleep", {"30"}, ChildProcess::EnvironmentWith({}));
        const pid_t pid = sleeper.pid();
        if (write(report[1], &pid, sizeof pid) != sizeof pid) _exit(1);
        pause();
        _exit(0);
    }
    close(report[1]);
    pid_t child = -1;
    ASSERT_EQ(read(report[0], &child, sizeof child), static_cast<ssize_t>(sizeof child));
    close(report[0]);
    EXPECT_FALSE(Ended(child));

    kill(owner, SIGKILL);
    waitpid(owner, nullptr, 0);
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!Ended(child) && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(5ms);
    EXPECT_TRUE(Ended(child)) << "the child outlived its owner";
}

TEST(ChildProcessTest, AProgramThatIsNotThereCannotStart) {
    try {
        ChildProcess missing("/nonexistent/program", {}, ChildProcess::EnvironmentWith({}));
        FAIL() << "it started";
    } catch (const std::system_error& e) {
        EXPECT_EQ(e.code().value(), ENOENT);
    }
    EXPECT_THROW(ChildProcess("no-such-program-on-path", {}, ChildProcess::EnvironmentWith({})), std::system_error);
}

TEST(ChildProcessTest, AFileThatCannotRunCannotStart) {
    test::ScopedTempDir dir;
    const auto text = dir.path() / "notes.txt";
    std::ofstream(text) << "not a program\n";
    try {
        ChildProcess notes(text.string(), {}, ChildProcess::EnvironmentWith({}));
        FAIL() << "it started";
    } catch (const std::system_error& e) {
        EXPECT_EQ(e.code().value(), EACCES);
    }
}

TEST(ChildProcessTest, ArgumentsAndEnvironmentArriveAsGivenAndOutputGoesToTheFile) {
    test::ScopedTempDir dir;
    const auto log = dir.path() / "out.log";
    ChildProcess env("env", {}, ChildProcess::EnvironmentWith({"HOME=/home of test", "PW_MARK=a;b $c"}), log);
    ASSERT_TRUE(env.WaitFor(10s));
    std::ifstream in(log);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string lines = "\n" + text;
    EXPECT_NE(lines.find("\nHOME=/home of test\n"), std::string::npos) << text;
    EXPECT_NE(lines.find("\nPW_MARK=a;b $c\n"), std::string::npos);
    EXPECT_EQ(lines.find("\nHOME="), lines.rfind("\nHOME=")) << "HOME appears twice";

    ChildProcess echo("echo", {"one two", "", "$HOME;x"}, ChildProcess::EnvironmentWith({}), log);
    ASSERT_TRUE(echo.WaitFor(10s));
    std::ifstream again(log);
    const std::string all((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>());
    EXPECT_NE(all.find("one two  $HOME;x\n"), std::string::npos);
}

}  // namespace
}  // namespace pw::office
