#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "shared/RunRecord.h"
#include "tests/support/ScopedTempDir.h"

namespace pw {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;

// A process forked from the test that runs `body` once told to go, tells the test through a pipe what
// it gave, then waits to be killed or told to end. Killed and collected when it goes. A record the
// test makes after the fork is not held by the process too, as none is held by a program it starts.
class OtherProcess {
public:
    explicit OtherProcess(const std::function<char()>& body) {
        int go[2], ready[2], end[2];
        if (::pipe(go) != 0 || ::pipe(ready) != 0 || ::pipe(end) != 0) throw std::runtime_error("no pipe");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(go[1]);
            ::close(ready[0]);
            ::close(end[1]);
            char byte = 0;
            if (::read(go[0], &byte, 1) != 1) ::_exit(1);
            byte = body();
            if (::write(ready[1], &byte, 1) != 1) ::_exit(1);
            // Ends when told to, or when the test's end of the pipe goes.
            [[maybe_unused]] const ssize_t got = ::read(end[0], &byte, 1);
            ::_exit(0);
        }
        ::close(go[0]);
        ::close(ready[1]);
        ::close(end[0]);
        go_ = go[1];
        ready_ = ready[0];
        end_ = end[1];
    }
    ~OtherProcess() {
        Kill();
        ::close(go_);
        ::close(ready_);
    }
    OtherProcess(const OtherProcess&) = delete;
    OtherProcess& operator=(const OtherProcess&) = delete;

    pid_t pid() const { return pid_; }
    void Go() {
        const char go = 1;
        if (::write(go_, &go, 1) != 1) throw std::runtime_error("the other process is gone");
    }
    // What the body gave, once it has run.
    char Told() {
        char told = 0;
        if (::read(ready_, &told, 1) != 1) throw std::runtime_error("the other process told nothing");
        return told;
    }
    // Lets the process end as it does after its body, and collects it.
    void End() {
        if (pid_ <= 0) return;
        ::close(end_);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    void Kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::close(end_);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int go_ = -1;
    int ready_ = -1;
    int end_ = -1;
};

class RunRecordTest : public testing::Test {
protected:
    // A file of the folder, made.
    std::string Made(const std::string& name) {
        test::WriteAll(dir.path() / name, name);
        return dir.file(name);
    }

    test::ScopedTempDir dir;
};

TEST_F(RunRecordTest, WhatALiveRunNotedStaysAndWhatAKilledOneNotedIsTakenOnce) {
    const std::string page = Made("12345.htm"), job = Made("23456.xml"), mine = Made("34567.htm");
    OtherProcess run([&] {
        // Held until the process is killed.
        new RunRecord(dir.path(), {page, job});
        return 'y';
    });
    run.Go();
    ASSERT_EQ(run.Told(), 'y');
    const RunRecord record(dir.path(), {mine});
    EXPECT_THAT(RunRecord::TakeLeftovers(dir.path()), IsEmpty());

    run.Kill();

    EXPECT_THAT(RunRecord::TakeLeftovers(dir.path()), ElementsAre(page, job));
    EXPECT_THAT(RunRecord::TakeLeftovers(dir.path()), IsEmpty());
    EXPECT_TRUE(fs::exists(record.path()));
    EXPECT_THAT(record.StillHanded(), ElementsAre(mine));
}

TEST_F(RunRecordTest, ARunThatEndsTakesItsRecordAway) {
    const std::string page = Made("12345.htm");
    { const RunRecord record(dir.path(), {page}); }
    EXPECT_EQ(test::FilesIn(dir.path()), std::set<std::string>{"12345.htm"});
}

TEST_F(RunRecordTest, ARecordCannotBeMadeWhereThereIsNoFolder) {
    EXPECT_THROW(RunRecord(dir.path() / "missing", {"x"}), fs::filesystem_error);
}

// The run removed a page it was handed and another export made a page of the same name since: that
// page is not the run's, and is never taken for it. A file that was not there is noted not at all.
TEST_F(RunRecordTest, AFileMadeLaterUnderANotedNameIsNeverTakenForIt) {
    const std::string page = Made("12345.htm"), job = Made("23456.xml");
    // Saved by the add-in a while before the run freed its name.
    fs::last_write_time(page, fs::last_write_time(page) - std::chrono::seconds(30));
    OtherProcess run([&] {
        new RunRecord(dir.path(), {page, dir.file("never made.htm"), job});
        return 'y';
    });
    run.Go();
    ASSERT_EQ(run.Told(), 'y');
    fs::remove(page);
    Made("12345.htm");

    run.Kill();

    EXPECT_THAT(RunRecord::TakeLeftovers(dir.path()), ElementsAre(job));
}

// The add-in's side: the record is the add-in's until the run starts, then the run's for as long as
// it lives, however short.
TEST_F(RunRecordTest, AHandedOverRecordLivesAsLongAsTheProcessItWasHandedTo) {
    const std::string job = Made("23456.xml"), page = Made("12345.htm");
    OtherProcess run([] { return 'y'; });
    run.Go();
    ASSERT_EQ(run.Told(), 'y');
    {
        RunRecord record(dir.path(), {job, page});
        EXPECT_THAT(RunRecord::TakeLeftovers(dir.path()), IsEmpty());
        record.HandTo(run.pid());
    }
    EXPECT_THAT(RunRecord::TakeLeftovers(dir.path()), IsEmpty());
    EXPECT_EQ(test::FilesIn(dir.path()).size(), 3u);

    run.Kill();

    EXPECT_THAT(RunRecord::TakeLeftovers(dir.path()), ElementsAre(job, page));
    EXPECT_EQ(test::FilesIn(dir.path()), (std::set<std::string>{"12345.htm", "23456.xml"}));
}

// The run takes the record the add-in hands it for the file it was started on, waiting for the
// hand-over, and removes it as it ends; a record for another file is not its own.
TEST_F(RunRecordTest, TheRunTakesTheRecordHandedToItAndItGoesWithTheRun) {
    const std::string job = Made("23456.xml"), page = Made("12345.htm"), other = Made("34567.xml");
    OtherProcess run([&] {
        // Held as the run's own until it ends.
        const auto taken = RunRecord::Adopt(dir.path(), job).release();
        return taken && taken->StillHanded() == std::vector<std::string>{job, page} ? 'y' : 'n';
    });
    RunRecord others(dir.path(), {other});
    RunRecord record(dir.path(), {job, page});
    // The run may look before the record is handed over: it waits for it.
    run.Go();
    record.HandTo(run.pid());
    ASSERT_EQ(run.Told(), 'y');

    EXPECT_THAT(RunRecord::TakeLeftovers(dir.path()), IsEmpty());
    run.Kill();
    // Killed holding it: the record is a dead run's.
    EXPECT_THAT(RunRecord::TakeLeftovers(dir.path()), ElementsAre(job, page));
    EXPECT_TRUE(fs::exists(others.path()));
}

TEST_F(RunRecordTest, ARecordTheRunTookGoesWhenTheRunEnds) {
    const std::string page = Made("12345.htm");
    OtherProcess run([&] {
        const auto taken = RunRecord::Adopt(dir.path(), page);
        return taken ? 'y' : 'n';
    });
    RunRecord record(dir.path(), {page});
    record.HandTo(run.pid());
    run.Go();
    ASSERT_EQ(run.Told(), 'y');
    run.End();
    EXPECT_EQ(test::FilesIn(dir.path()), std::set<std::string>{"12345.htm"});
}

// No run was started on the files: the next sweep takes them.
TEST_F(RunRecordTest, AnAbandonedRecordIsTakenByTheNextSweep) {
    const std::string page = Made("12345.htm");
    { RunRecord(dir.path(), {page}).Abandon(); }
    EXPECT_THAT(RunRecord::TakeLeftovers(dir.path()), ElementsAre(page));
    EXPECT_EQ(test::FilesIn(dir.path()), std::set<std::string>{"12345.htm"});
}

TEST_F(RunRecordTest, NoRecordIsTakenThatWasNotHandedToThisProcess) {
    const std::string page = Made("12345.htm");
    OtherProcess run([] { return 'y'; });
    run.Go();
    ASSERT_EQ(run.Told(), 'y');
    RunRecord record(dir.path(), {page});
    record.HandTo(run.pid());
    EXPECT_EQ(RunRecord::Adopt(dir.path(), page), nullptr);
    EXPECT_EQ(RunRecord::Adopt(dir.path(), dir.file("23456.htm")), nullptr);
}

}  // namespace
}  // namespace pw
