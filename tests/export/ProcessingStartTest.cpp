#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "export/ProcessingStart.h"
#include "shared/RunRecord.h"
#include "tests/export/ExportBed.h"
#include "tests/support/ChildProcess.h"

namespace pw {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;

// A job and its pages in the temporary folder, as a merge leaves them for the executable.
class ProcessingStartTest : public test::ExportBed {
protected:
    ProcessingStartTest() {
        for (const char* name : {"54321.xml", "11111.htm", "22222.htm"}) test::WriteAll(Temp(name), name);
    }

    std::vector<std::string> Handed() const { return {Temp("54321.xml"), Temp("11111.htm"), Temp("22222.htm")}; }

    // The names of the run records in the temporary folder.
    std::set<std::string> Records() const {
        std::set<std::string> records;
        for (const std::string& name : test::FilesIn(temp.path()))
            if (name.starts_with("pw-run-")) records.insert(name);
        return records;
    }
};

// The run started on the files holds them for as long as it lives; killed before it could note them
// itself, it leaves them to the next run's sweep.
TEST_F(ProcessingStartTest, TheFilesAreTheStartedRunsForAsLongAsItLives) {
    RecordStarts();
    test::ChildProcess executable("sleep", {"60"});
    launcher->pids = {executable.pid()};

    const ProcessingStart start = StartProcessing(so, Temp("54321.xml") + " 0 1 0", Handed());

    EXPECT_TRUE(start.started);
    EXPECT_THAT(start.processes, ElementsAre(executable.pid()));
    const std::set<std::string> records = Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(records.begin()->starts_with("pw-run-" + std::to_string(executable.pid()) + "-")) << *records.begin();
    EXPECT_THAT(RunRecord::TakeLeftovers(temp.path()), IsEmpty());

    executable.Kill();
    executable.Wait();

    EXPECT_EQ(RunRecord::TakeLeftovers(temp.path()), Handed());
    EXPECT_THAT(Records(), IsEmpty());
}

// The executable could not be started: the user was told, and the next run's sweep takes the files.
TEST_F(ProcessingStartTest, FilesOfAStartThatFailedAreLeftToTheNextSweep) {
    RecordStarts();
    launcher->FailNext(Err(errnum::PermissionDenied, "Permission denied", "WScript.Shell"));

    const ProcessingStart start = StartProcessing(so, Temp("54321.xml") + " 0 1 0", Handed());

    EXPECT_FALSE(start.started);
    ASSERT_EQ(responder.boxes.size(), 1u);
    EXPECT_EQ(RunRecord::TakeLeftovers(temp.path()), Handed());
}

// Where the started process is not known, the run notes the files itself, as one started by hand.
TEST_F(ProcessingStartTest, WithoutTheStartedProcessNoRecordStays) {
    const ProcessingStart start = StartProcessing(so, Temp("54321.xml") + " 0 1 0", Handed());

    EXPECT_TRUE(start.started);
    EXPECT_EQ(Started(), std::vector<std::string>{Temp("54321.xml") + " 0 1 0"});
    EXPECT_THAT(Records(), IsEmpty());
}

}  // namespace
}  // namespace pw
