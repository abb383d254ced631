#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/core/Err.h"
#include "platform/launcher/LinuxLauncher.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedTempDir.h"

namespace pw::launcher {
namespace {

using test::ScopedEnv;

class LinuxLauncherTest : public testing::Test {
protected:
    test::ScopedTempDir dir;
    std::shared_ptr<Launcher> launcher = MakeLinuxLauncher();
};

TEST_F(LinuxLauncherTest, TheChildReceivesExactlyTheArgumentsAndIsReaped) {
    const auto program = test::InstallArgvRecorder(dir.path(), "child");
    const std::vector<std::string> args{"/tmp/My[WS]Mail.htm", "", "17", "with space", "-1"};
    const int pid = launcher->Spawn(program, args);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(test::WaitForRecordedArgs(dir.path()), args);
    EXPECT_TRUE(test::WaitUntilReaped(pid));
}

constexpr std::chrono::minutes kLong{5};

TEST_F(LinuxLauncherTest, WaitReturnsOnceTheChildHasEnded) {
    // The child leaves its mark only at its very end, after a pause.
    const std::string mark = dir.file("ended");
    const int pid = launcher->Spawn("/bin/sh", {"-c", "sleep 0.3; : > \"$0\"", mark});
    EXPECT_TRUE(launcher->Wait(pid, kLong));
    EXPECT_TRUE(std::filesystem::exists(mark));
    EXPECT_TRUE(test::WaitUntilReaped(pid));
    // A child that has ended, and a process this launcher never started, need no waiting.
    EXPECT_TRUE(launcher->Wait(pid, std::chrono::milliseconds(0)));
    EXPECT_TRUE(launcher->Wait(1, std::chrono::milliseconds(0)));
}

TEST_F(LinuxLauncherTest, WaitForOneChildDoesNotWaitForAnother) {
    const int slow = launcher->Spawn("/bin/sh", {"-c", "sleep 30"});
    const int quick = launcher->Spawn("/bin/sh", {"-c", "exit 3"});
    EXPECT_TRUE(launcher->Wait(quick, kLong));
    EXPECT_EQ(::kill(slow, 0), 0) << "the slow child ended early";
    ::kill(slow, SIGKILL);
    EXPECT_TRUE(launcher->Wait(slow, kLong));
    EXPECT_TRUE(test::WaitUntilReaped(slow));
}

TEST_F(LinuxLauncherTest, WaitSaysHowTheChildEndedEveryTimeItIsAsked) {
    const int failed = launcher->Spawn("/bin/sh", {"-c", "exit 7"});
    const int killed = launcher->Spawn("/bin/sh", {"-c", "kill -9 $$"});
    EXPECT_EQ(launcher->Wait(failed, kLong), (ProgramEnd{7, 0}));
    EXPECT_EQ(launcher->Wait(killed, kLong), (ProgramEnd{0, SIGKILL}));
    EXPECT_TRUE(test::WaitUntilReaped(killed));
    EXPECT_EQ(launcher->Wait(failed, std::chrono::milliseconds(0)), (ProgramEnd{7, 0}));
    EXPECT_EQ(launcher->Wait(killed, std::chrono::milliseconds(0)), (ProgramEnd{0, SIGKILL}));
}

TEST_F(LinuxLauncherTest, AWaitGivesUpWhenTheLimitHasPassedAndTheChildRunsOn) {
    const int slow = launcher->Spawn("/bin/sh", {"-c", "sleep 30"});
    EXPECT_FALSE(launcher->Wait(slow, std::chrono::milliseconds(100)));
    EXPECT_EQ(::kill(slow, 0), 0) << "the child did not run on";
    ::kill(slow, SIGKILL);
    EXPECT_TRUE(launcher->Wait(slow, kLong));
}

TEST_F(LinuxLauncherTest, AMissingProgramRaisesFileNotFound) {
    try {
        launcher->Spawn(dir.file("i_dont_exist"), {});
        FAIL() << "started a missing program";
    } catch (const Err& e) {
        EXPECT_EQ(e.number(), errnum::FileNotFound);
    }
}

TEST_F(LinuxLauncherTest, AProgramIsNotSearchedForOnThePath) {
    ScopedEnv path("PATH", dir.path().string());
    test::InstallArgvRecorder(dir.path(), "child");
    EXPECT_THROW(launcher->Spawn("child", {}), Err);
}

TEST_F(LinuxLauncherTest, ShellExecuteHandsTheTargetToXdgOpenAsOneArgument) {
    // The recorder, installed as xdg-open on the search path, records what the opener was given.
    test::InstallArgvRecorder(dir.path(), "xdg-open");
    ScopedEnv path("PATH", dir.path().string());
    launcher->ShellExecute("mailto:someone@example.org?subject=Two words; $(echo no)");
    EXPECT_EQ(test::WaitForRecordedArgs(dir.path()),
              std::vector<std::string>{"mailto:someone@example.org?subject=Two words; $(echo no)"});
}

}  // namespace
}  // namespace pw::launcher
