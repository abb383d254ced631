#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "processing/AttachmentMergers.h"
#include "processing/AttachmentsToPdf.h"
#include "processing/TemporaryFiles.h"
#include "tests/processing/AttachmentsBed.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/DeadWriter.h"
#include "tests/support/RaisedBy.h"

namespace pw {
namespace {

namespace fs = std::filesystem;
using Call = test::FakeLauncher::Call;
using testing::ElementsAre;

class AttachmentMergersTest : public testing::Test, protected test::AttachmentsBed {};

TEST_F(AttachmentMergersTest, AJobWaitsForEachMergerItsItemsStarted) {
    settings().intAttachmentsPDF = 2;
    Attachment("A.pdf");
    const std::string first = Document("Item1.pdf");
    const std::string second = Document("Item2.pdf");
    AttachmentsToPDF(run, first, attachments.string() + "/", 17, (documents / "All.pdf").string());
    AttachmentsToPDF(run, second, attachments.string() + "/", 17, (documents / "All.pdf").string());
    ASSERT_EQ(MergerStarts().size(), 2u);

    WaitForAttachmentMergers(run);

    // Each looked at until it has ended, which both have at the first look.
    EXPECT_THAT(std::vector<Call>(launcher->calls_.end() - 2, launcher->calls_.end()),
                ElementsAre(Call{"Wait", "4242", {"1000"}}, Call{"Wait", "4243", {"1000"}}));
    EXPECT_TRUE(AttachmentMergerStarted(run, first));
    EXPECT_TRUE(AttachmentMergerStarted(run, second));
}

// A merger that works is waited for however long it takes; the one that does nothing is stopped
// and named with its document, and the others are still waited for.
TEST_F(AttachmentMergersTest, OnlyTheMergerThatDoesNothingIsStoppedAndNamed) {
    run.attachmentMergers = {{"/out/Item1.pdf", 4242, {}}, {"/out/Item2.pdf", 4243, {}}, {"/out/Item3.pdf", 4244, {}}};
    run.mergerStallLimit = std::chrono::seconds(3);
    launcher->hung_ = {4242, 4243};
    int looks = 0;
    launcher->onWait = [&](int pid) {
        // The first works for ten looks, over three times the limit, then ends.
        if (pid == 4242 && ++looks == 10) launcher->hung_.erase(4242);
    };
    launcher->activity = [&](int pid) -> std::optional<launcher::ProgramActivity> {
        if (pid == 4242) return launcher::ProgramActivity{static_cast<std::uint64_t>(looks), 0, false};
        return launcher::ProgramActivity{7, 4096, false};
    };

    const Err raised = test::RaisedBy([&] { WaitForAttachmentMergers(run); });

    EXPECT_EQ(std::count(launcher->calls_.begin(), launcher->calls_.end(), Call{"Stop", "4243", {}}), 1);
    EXPECT_EQ(std::count_if(launcher->calls_.begin(), launcher->calls_.end(),
                            [](const Call& call) { return call.kind == "Stop" && call.program != "4243"; }),
              0);
    EXPECT_EQ(launcher->calls_.back(), (Call{"Wait", "4244", {"1000"}}));
    EXPECT_EQ(raised.description(),
              "SheafBinder made no progress for 3 seconds adding the attachments to /out/Item2.pdf (process 4243) "
              "and was stopped; the documents were not merged.");
}

// A merger seen to end, or stopped for doing nothing, reads its PDFs no more: what it left of them in
// the temporary folder goes with the run.
TEST_F(AttachmentMergersTest, ThePdfsOfAMergerThatEndedOrWasStoppedGoWithTheRun) {
    const fs::path failed = temp.path() / "Scan_111111.pdf", stopped = temp.path() / "Sheet_222222.pdf";
    test::WriteAll(failed, "%PDF-1.4");
    test::WriteAll(stopped, "%PDF-1.4");
    run.attachmentMergers = {{"/out/Item1.pdf", 4242, {failed.string()}}, {"/out/Item2.pdf", 4243, {stopped.string()}}};
    run.runTemporaries = {failed.string(), stopped.string()};
    launcher->ends_[4242] = launcher::ProgramEnd{2, 0};
    launcher->hung_ = {4243};

    const Err raised = test::RaisedBy([&] { WaitForAttachmentMergers(run); });
    RemoveRunTemporaries(run);

    EXPECT_NE(raised.description().find("/out/Item1.pdf (process 4242 ended with exit code 2)"), std::string::npos)
        << raised.description();
    EXPECT_NE(raised.description().find("/out/Item2.pdf (process 4243) and was stopped"), std::string::npos)
        << raised.description();
    EXPECT_FALSE(fs::exists(failed));
    EXPECT_FALSE(fs::exists(stopped));
}

TEST_F(AttachmentMergersTest, WithoutMergersThereIsNothingToWaitFor) {
    run.startedPrograms.reset();
    WaitForAttachmentMergers(run);
    EXPECT_TRUE(launcher->calls_.empty());
}

// Another program a step does not start is not taken for a merger.
TEST_F(AttachmentMergersTest, OnlyTheProgramsStartedDuringTheStepAreNoted) {
    recorder->Spawn("/opt/other", {});
    const auto started = recorder->StartedDuring([&] {
        recorder->Spawn("/opt/a", {});
        recorder->ShellExecute("https://example.org/");
        recorder->Spawn("/opt/b", {});
    });
    recorder->Spawn("/opt/later", {});
    EXPECT_EQ(started, (std::vector<int>{4243, 4244}));
}

// The real launcher: the job's merger may read the item PDFs only once the attachment merger
// that extends them has finished writing.
TEST_F(AttachmentMergersTest, WaitingReturnsOnlyOnceTheStartedMergerHasEnded) {
    UseRealLauncher();
    const fs::path merger = own.path() / "SheafBinder";
    const fs::path mark = own.path() / "merged";
    test::WriteAll(merger, "#!/bin/sh\nsleep 0.5\nprintf '%s|' \"$@\" > \"" + mark.string() + ".part\"\nmv \"" +
                               mark.string() + ".part\" \"" + mark.string() + "\"\n");
    fs::permissions(merger, fs::perms::owner_all);

    StartAttachmentMerger(run, "/out/Item1.pdf", {"/tmp/a.pdf"}, "/tmp/a.pdf /out/Item1.pdf 0 1 0 ");
    ASSERT_EQ(run.attachmentMergers.size(), 1u);
    EXPECT_FALSE(fs::exists(mark));

    WaitForAttachmentMergers(run);

    EXPECT_EQ(test::ReadAll(mark), "/tmp/a.pdf|/out/Item1.pdf|0|1|0||");
    EXPECT_TRUE(AttachmentMergerStarted(run, "/out/Item1.pdf"));
}

// The real launcher: a merger that dies is reported with the document it was to extend, and what a
// merger killed while it wrote left beside its target goes.
TEST_F(AttachmentMergersTest, AMergerThatDiesIsReportedByItsDocumentAndWhatItLeftGoes) {
    UseRealLauncher();
    const fs::path merger = own.path() / "SheafBinder";
    test::WriteAll(merger, "#!/bin/sh\nkill -9 $$\n");
    fs::permissions(merger, fs::perms::owner_all);
    const fs::path hidden = test::LeaveWhatADeadWriterLeaves(temp.path(), documents / "Item1.pdf");
    StartAttachmentMerger(run, (documents / "Item1.pdf").string(), {}, "/tmp/a.pdf /out/Item1.pdf 0 1 0 ");
    ASSERT_EQ(run.attachmentMergers.size(), 1u);

    const Err raised = test::RaisedBy([&] { WaitForAttachmentMergers(run); });

    EXPECT_EQ(raised.description(),
              "SheafBinder failed adding the attachments to " + (documents / "Item1.pdf").string() + " (process " +
                  std::to_string(run.attachmentMergers[0].processId) +
                  " was killed by signal 9 (Killed)); the documents were not merged.");
    EXPECT_FALSE(fs::exists(hidden));
}

TEST(MergerFailureTest, OnlyAMergeThatWasNotWrittenIsAFailure) {
    EXPECT_EQ(MergerFailure({0, 0}), std::nullopt);
    EXPECT_EQ(MergerFailure({3, 0}), std::nullopt);
    EXPECT_EQ(MergerFailure({2, 0}), "ended with exit code 2");
    EXPECT_EQ(MergerFailure({0, SIGXFSZ}), "was killed by signal 25 (File size limit exceeded)");
}

// The real launcher: a merger that does nothing is stopped at the limit, with the program it started,
// and costs the run no more than that.
TEST_F(AttachmentMergersTest, AMergerThatDoesNothingIsStoppedWithWhatItStarted) {
    UseRealLauncher();
    const fs::path merger = own.path() / "SheafBinder";
    const fs::path child = own.path() / "child";
    test::WriteAll(merger, "#!/bin/sh\nsleep 60 &\necho $! > \"" + child.string() + "\"\nwait\n");
    fs::permissions(merger, fs::perms::owner_all);
    run.mergerLookEvery = std::chrono::milliseconds(50);
    run.mergerStallLimit = std::chrono::milliseconds(500);
    StartAttachmentMerger(run, "/out/Item1.pdf", {}, "/tmp/a.pdf /out/Item1.pdf 0 1 0 ");
    ASSERT_EQ(run.attachmentMergers.size(), 1u);
    const int pid = run.attachmentMergers[0].processId;

    const Err raised = test::RaisedBy([&] { WaitForAttachmentMergers(run); });

    EXPECT_EQ(raised.description(), "SheafBinder made no progress for 500 milliseconds adding the attachments to "
                                    "/out/Item1.pdf (process " + std::to_string(pid) +
                                        ") and was stopped; the documents were not merged.");
    EXPECT_EQ(run.startedPrograms->Wait(pid, std::chrono::seconds(0)), (launcher::ProgramEnd{0, SIGKILL}));
    const pid_t sleeper = std::stoi(test::ReadAll(child));
    EXPECT_TRUE(test::WaitUntilEnded(sleeper)) << "the merger's own program was left running";
}

}  // namespace
}  // namespace pw
