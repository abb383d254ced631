#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

#include "TempDir.h"
#include "platform/office/ChildProcess.h"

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

TEST(ChildProcessTest, AProgramThatIsNotThereCannotStart) {
    try {
        ChildProcess missing("/nonexistent/program", {}, ChildProcess::EnvironmentWith({}));
        FAIL() << "it started";
    } catch (const std::system_error& e) {
        EXPECT_EQ(e.code().value(), ENOENT);
    }
}

TEST(ChildProcessTest, ArgumentsAndEnvironmentArriveAsGivenAndOutputGoesToTheFile) {
    test::TempDir dir;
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
