// What the add-in hands a run in the temporary folder, end to end: a run killed the moment it starts,
// before it could note anything itself, and a run that refuses its job file leave nothing there for
// good; a merge the merger could not write is reported with the subjects of the mails it lost, and
// leaves none of their documents behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "export/CommandEntryPoints.h"
#include "platform/files/TempPath.h"
#include "shared/SpacePlaceholder.h"
#include "tests/integration/support/AddInBed.h"
#include "tests/integration/support/Eventually.h"
#include "tests/integration/support/OfficeTestSupport.h"
#include "tests/integration/support/PdfReadBack.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ItemStore.h"
#include "tests/support/TestPdfs.h"

namespace pw {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kSubjects{"Budget review", "Site visit", "Team lunch"};

// Starts the processing executable itself, its output into a log, and can upset the next start: the
// run killed at once, or its job file spoilt first. Every other program starts as the launcher behind
// starts it.
class ExecutableStarts final : public launcher::Launcher {
public:
    enum class Upset { None, Kill, SpoilJob };

    ExecutableStarts(std::shared_ptr<launcher::Launcher> inner, fs::path log)
        : inner_(std::move(inner)), log_(std::move(log)) {}

    // What befalls the next start of the executable.
    Upset next = Upset::None;

    int Spawn(const std::string& program, const std::vector<std::string>& args) override {
        if (fs::path(program).filename() != "QLXParchwise") return inner_->Spawn(program, args);
        const Upset upset = std::exchange(next, Upset::None);
        // Cut short as a job file no reader takes.
        if (upset == Upset::SpoilJob) test::WriteAll(DecodeSpaces(args.at(0)), "<DocumentProcess><ConvertFile>");
        auto run = std::make_unique<test::ChildProcess>(program, args, std::vector<std::string>{}, log_);
        const int pid = run->pid();
        if (upset == Upset::Kill) run->Kill();
        runs_.emplace(pid, std::move(run));
        return pid;
    }
    std::optional<launcher::ProgramEnd> Wait(int pid, std::chrono::milliseconds limit) override {
        const auto run = runs_.find(pid);
        if (run == runs_.end()) return inner_->Wait(pid, limit);
        if (!run->second->WaitFor(limit)) return std::nullopt;
        const int code = run->second->ExitCode().value_or(0);
        return code >= 128 ? launcher::ProgramEnd{0, code - 128} : launcher::ProgramEnd{code, 0};
    }
    // The runs it started itself are the executable's, which is never looked at nor stopped.
    std::optional<launcher::ProgramActivity> Activity(int pid) override {
        return runs_.contains(pid) ? std::nullopt : inner_->Activity(pid);
    }
    void Stop(int pid) override {
        if (!runs_.contains(pid)) inner_->Stop(pid);
    }
    void ShellExecute(const std::string& file) override { inner_->ShellExecute(file); }

private:
    std::shared_ptr<launcher::Launcher> inner_;
    fs::path log_;
    std::map<int, std::unique_ptr<test::ChildProcess>> runs_;
};

// Three mails in the inbox, started on through the launcher above.
class HandOverTest : public testing::Test, protected test::AddInBed {
protected:
    HandOverTest() {
        for (const std::string& subject : kSubjects)
            test::PutItem(profile, kInbox, subject + ".eml",
                          test::MailWithParts(subject, {}, "<html><body><p>About " + subject + ".</p></body></html>"));
        StartOutlook();
        StartProgramsThrough(starts);
    }

    void AwaitRuns() { ASSERT_TRUE(test::Eventually([&] { return RunEnded(); }, test::kRunLimit)); }
    std::string Log() const { return fs::exists(log) ? test::ReadText(log) : std::string(); }
    static std::set<std::string> Private() { return test::FilesIn(files::TemporaryFolderFromEnvironment()); }

    fs::path log = work.path() / "runs.log";
    std::shared_ptr<ExecutableStarts> starts = std::make_shared<ExecutableStarts>(launcher, log);
};

TEST_F(HandOverTest, WhatARunKilledAtItsStartWasHandedGoesWithTheNextRun) {
    Select(kSubjects);
    responder.chooseFile((out / "Three Mails.pdf").string());
    starts->next = ExecutableStarts::Upset::Kill;
    ExportSelectedItemsMergeMode(so, 17);
    AwaitRuns();
    // The job and the three pages, noted for a run that is gone.
    ASSERT_EQ(Private().size(), 5u) << Log();

    Select({kSubjects[0]});
    responder.chooseFile((out / "Budget review.pdf").string());
    subSaveToFile(so, 17);
    AwaitRuns();

    EXPECT_TRUE(reports.empty()) << FirstReport();
    EXPECT_TRUE(fs::exists(out / "Budget review.pdf")) << Log();
    EXPECT_FALSE(fs::exists(out / "Three Mails.pdf"));
    const std::set<std::string> left = Private();
    EXPECT_TRUE(left.empty()) << *left.begin();
}

TEST_F(HandOverTest, TheRunThatRefusesItsJobLeavesNoneOfItsPages) {
    Select(kSubjects);
    responder.chooseFile((out / "Three Mails.pdf").string());
    starts->next = ExecutableStarts::Upset::SpoilJob;
    ExportSelectedItemsMergeMode(so, 17);
    AwaitRuns();

    EXPECT_NE(Log().find("could not be read"), std::string::npos) << Log();
    EXPECT_FALSE(fs::exists(out / "Three Mails.pdf"));
    const std::set<std::string> left = Private();
    EXPECT_TRUE(left.empty()) << *left.begin();
}

// The merger does not replace a PDF the user cannot write: the mails appended to it were not added,
// and the run says which, by their subjects.
TEST_F(HandOverTest, AMergeThatWasNotWrittenNamesTheMailsItLostAndLeavesNoneOfTheirDocuments) {
    const fs::path pdf = out / "Minutes 2024.pdf";
    test::MakePdf(pdf, 2, "Minutes");
    fs::permissions(pdf, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string original = test::ReadText(pdf);
    Select(kSubjects);
    responder.chooseFile(pdf.string());
    AddItemsToExistingPDF(so);
    AwaitRuns();

    const std::string log = Log();
    EXPECT_NE(log.find("SheafBinder ended with exit code 2 merging into " + pdf.string()), std::string::npos) << log;
    EXPECT_NE(log.find("these were not added to it: \"Budget review\", \"Site visit\", \"Team lunch\"."),
              std::string::npos)
        << log;
    EXPECT_EQ(test::ReadText(pdf), original);
    const std::set<std::string> left = Private();
    EXPECT_TRUE(left.empty()) << *left.begin();
}

}  // namespace
}  // namespace pw
