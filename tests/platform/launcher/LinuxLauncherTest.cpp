#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

#include "platform/core/Err.h"
#include "platform/launcher/LinuxLauncher.h"
#include "platform/launcher/ProcessTree.h"
#include "tests/support/ChildProcess.h"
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

// Waits until the file holds `size` bytes; false after a while.
bool GrowsTo(const std::filesystem::path& file, std::uintmax_t size) {
    for (int i = 0; i < 2000; ++i) {
        std::error_code error;
        if (std::filesystem::file_size(file, error) >= size && !error) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// The child's child writes: what the child has done counts it.
TEST_F(LinuxLauncherTest, TheActivityOfAChildCountsWhatItsOwnChildrenDo) {
    const std::string out = dir.file("out");
    const int pid = launcher->Spawn(
        "/bin/sh", {"-c", "sh -c 'i=0; while [ $i -lt 1000 ]; do printf 0123456789 >> \"$0\"; i=$((i+1)); done; "
                          "sleep 60' \"$0\"",
                    out});
    ASSERT_TRUE(GrowsTo(out, 10000));

    const auto activity = launcher->Activity(pid);
    ASSERT_TRUE(activity);
    EXPECT_GE(activity->bytesWritten, 10000u);
    EXPECT_GT(activity->processorTime + activity->bytesWritten, 10000u);

    // The last write comes before its shell has started the sleep.
    std::vector<pid_t> tree = ProcessTree(pid);
    for (int i = 0; i < 2000 && tree.size() < 3; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        tree = ProcessTree(pid);
    }
    ASSERT_GE(tree.size(), 3u);  // the child, its shell, its sleep
    launcher->Stop(pid);
    EXPECT_EQ(launcher->Wait(pid, kLong), (ProgramEnd{0, SIGKILL}));
    for (const pid_t member : tree) EXPECT_TRUE(test::WaitUntilEnded(member)) << member;
    EXPECT_EQ(launcher->Activity(pid), std::nullopt);
}

// A child waiting for a file lock goes on once the holder is done: what the holder does counts.
TEST_F(LinuxLauncherTest, AChildWaitingForALockCountsWhatTheLockHolderDoes) {
    const std::string lock = dir.file("lock"), out = dir.file("out");
    // flock holds the lock itself (-o) while its shell writes, then sleeps.
    test::ChildProcess holder("flock", {"-o", lock, "sh", "-c", "printf %020000d 0 > \"$0\"; exec sleep 60", out});
    ASSERT_TRUE(GrowsTo(out, 20000));
    const int waiter = launcher->Spawn("/usr/bin/flock", {lock, "true"});
    // Once it waits, the holder's bytes show as its own.
    std::optional<ProgramActivity> activity;
    for (int i = 0; i < 2000 && !(activity && activity->bytesWritten >= 20000); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        activity = launcher->Activity(waiter);
    }
    ASSERT_TRUE(activity);
    EXPECT_GE(activity->bytesWritten, 20000u);

    const std::vector<pid_t> holders = ProcessTree(holder.pid());
    for (const pid_t member : holders) ::kill(member, SIGKILL);
    EXPECT_EQ(launcher->Wait(waiter, kLong), (ProgramEnd{0, 0}));
    for (const pid_t member : holders) EXPECT_TRUE(test::WaitUntilEnded(member)) << member;
}

// Only a program this launcher started and has not seen end is stopped: an id may pass to another.
TEST_F(LinuxLauncherTest, StopLeavesAProcessItDidNotStartAlone) {
    test::ChildProcess other("sleep", {"60"});
    launcher->Stop(other.pid());
    EXPECT_EQ(launcher->Activity(other.pid()), std::nullopt);
    EXPECT_EQ(::kill(other.pid(), 0), 0) << "a process of another was stopped";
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
