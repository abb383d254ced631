#include <gtest/gtest.h>

#include <signal.h>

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

TEST_F(LinuxLauncherTest, WaitReturnsOnceTheChildHasEnded) {
    // The child leaves its mark only at its very end, after a pause.
    const std::string mark = dir.file("ended");
    const int pid = launcher->Spawn("/bin/sh", {"-c", "sleep 0.3; : > \"$0\"", mark});
    launcher->Wait(pid);
    EXPECT_TRUE(std::filesystem::exists(mark));
    EXPECT_TRUE(test::WaitUntilReaped(pid));
    // A child that has ended, and a process this launcher never started, need no waiting.
    launcher->Wait(pid);
    launcher->Wait(1);
}

TEST_F(LinuxLauncherTest, WaitForOneChildDoesNotWaitForAnother) {
    const int slow = launcher->Spawn("/bin/sh", {"-c", "sleep 30"});
    const int quick = launcher->Spawn("/bin/sh", {"-c", "exit 3"});
    launcher->Wait(quick);
    EXPECT_EQ(::kill(slow, 0), 0) << "the slow child ended early";
    ::kill(slow, SIGKILL);
    launcher->Wait(slow);
    EXPECT_TRUE(test::WaitUntilReaped(slow));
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
