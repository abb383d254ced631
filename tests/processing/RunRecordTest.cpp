/*
 * Checks that a run's record of the files it was handed lasts while its process lives, is handed
 * back exactly once by TakeLeftovers after that process is killed, and is removed when the run
 * ends normally. A forked child holds a RunRecord and sends one byte over a pipe before pausing,
 * so the parent only queries once the record exists. SIGKILL then ends the child without running
 * the record's destructor, which leaves its record behind for the surviving process to take.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "processing/RunRecord.h"
#include "tests/support/ScopedTempDir.h"

namespace pw {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;

// A run in a process of its own: it notes its files and waits to be killed.
class RunInAnotherProcess {
public:
    // The parent blocks on read until the child's byte arrives, so the constructor returns only
    // once the record exists; if the child dies before writing, read sees end of file and the
    // constructor throws.
    RunInAnotherProcess(const fs::path& folder, const std::vector<std::string>& handed) {
        int ready[2];
        if (::pipe(ready) != 0) throw std::runtime_error("no pipe");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            {
                RunRecord record(folder, handed);
                const char done = 1;
                // _exit does not unwind the stack, so on a failed write the record's destructor is
                // skipped too.
                if (::write(ready[1], &done, 1) != 1) ::_exit(1);
                ::pause();
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        char done = 0;
        const bool noted = ::read(ready[0], &done, 1) == 1;
        ::close(ready[0]);
        if (!noted) throw std::runtime_error("the run noted nothing");
    }
    ~RunInAnotherProcess() { Kill(); }
    RunInAnotherProcess(const RunInAnotherProcess&) = delete;
    RunInAnotherProcess& operator=(const RunInAnotherProcess&) = delete;

    // pid_ is set to -1 after reaping, so the destructor's call after an explicit Kill does
    // nothing; waitpid makes Kill return only once the child has ended.
    void Kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
};

// While the other run lives, neither its record nor this process's own is a leftover; once it is
// killed its two files come back in the order handed, a second take finds nothing, and this
// process's record file is untouched.
TEST(RunRecordTest, WhatALiveRunNotedStaysAndWhatAKilledOneNotedIsTakenOnce) {
    test::ScopedTempDir dir;
    RunInAnotherProcess run(dir.path(), {dir.file("12345.htm"), dir.file("23456.xml")});
    const RunRecord mine(dir.path(), {dir.file("34567.htm")});
    EXPECT_THAT(RunRecord::TakeLeftovers(dir.path()), IsEmpty());

    run.Kill();

    EXPECT_THAT(RunRecord::TakeLeftovers(dir.path()), ElementsAre(dir.file("12345.htm"), dir.file("23456.xml")));
    EXPECT_THAT(RunRecord::TakeLeftovers(dir.path()), IsEmpty());
    EXPECT_TRUE(fs::exists(mine.path()));
}

TEST(RunRecordTest, ARunThatEndsTakesItsRecordAway) {
    test::ScopedTempDir dir;
    { const RunRecord record(dir.path(), {dir.file("12345.htm")}); }
    // The record's destructor removed its file, leaving nothing in the folder.
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(RunRecordTest, ARecordCannotBeMadeWhereThereIsNoFolder) {
    test::ScopedTempDir dir;
    // A folder that does not exist makes the constructor throw filesystem_error.
    EXPECT_THROW(RunRecord(dir.path() / "missing", {"x"}), fs::filesystem_error);
}

}  // namespace
}  // namespace pw
