#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <thread>

#include "platform/files/ReplaceLock.h"
#include "platform/files/TempPath.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/LimitedRun.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedTempDir.h"
#include "tests/support/ScopedTmpfs.h"
#include "tests/support/SpaceMarker.h"
#include "tests/support/TestPdfs.h"

namespace pw {
namespace {

// The built SheafBinder started as the processing executable starts it: an argument vector, no shell;
// what it prints is appended to `log`. Its private temporary folder lies under `tmpdir`.
class SheafBinderProcess : public test::ChildProcess {
public:
    SheafBinderProcess(const std::vector<std::string>& arguments, const std::filesystem::path& log,
                       const std::filesystem::path& tmpdir)
        : ChildProcess(PW_SHEAFBINDER, arguments, {"TMPDIR=" + tmpdir.string()}, log) {}
};

class SheafBinderProcessTest : public testing::Test {
protected:
    SheafBinderProcessTest() { std::filesystem::create_directory(folder); }

    // The merger's private temporary folder, made by the merger itself.
    std::filesystem::path PrivateFolder() const {
        return files::PrivateTempFolderFor(temp.path().c_str(), ::geteuid());
    }
    std::vector<std::string> Environment() const { return {"TMPDIR=" + temp.path().string()}; }

    std::filesystem::path Pdf(const std::string& name, int pages) {
        test::MakePdf(folder / name, pages, std::filesystem::path(name).stem().string());
        return folder / name;
    }

    test::ScopedTempDir temp;
    // The mergers make their private temporary folder in the test's folder.
    test::ScopedEnv tmpdir{"TMPDIR", temp.path().string()};
    std::filesystem::path folder = temp.path() / "My Files";
    std::filesystem::path errA = temp.path() / "a.err", errB = temp.path() / "b.err";
};

TEST_F(SheafBinderProcessTest, AWrongCommandLineExitsWithTheErrorCodeAndSaysWhy) {
    SheafBinderProcess merger({"only", "three", "tokens"}, errA, temp.path());
    EXPECT_EQ(merger.Wait(), 2);
    EXPECT_EQ(test::ReadBytes(errA).rfind("SheafBinder: expected 5 arguments", 0), 0u) << test::ReadBytes(errA);
}

// Its lock can live nowhere else: a private folder that is refused stops the merge before it starts.
TEST_F(SheafBinderProcessTest, ARefusedPrivateFolderIsAnErrorThatTouchesNothing) {
    const auto a = Pdf("a.pdf", 1), target = Pdf("t.pdf", 1);
    const std::string original = test::ReadBytes(target);
    std::filesystem::create_directory(temp.path() / "elsewhere");
    std::filesystem::create_symlink(temp.path() / "elsewhere", PrivateFolder());

    SheafBinderProcess merger({test::EncodeSpaces(a), test::EncodeSpaces(target), "0", "-1", "0"}, errA, temp.path());

    EXPECT_EQ(merger.Wait(), 2);
    EXPECT_EQ(test::ReadBytes(errA).rfind("SheafBinder: ", 0), 0u);
    EXPECT_NE(test::ReadBytes(errA).find(PrivateFolder().string()), std::string::npos) << test::ReadBytes(errA);
    EXPECT_EQ(test::ReadBytes(target), original);
    EXPECT_TRUE(std::filesystem::is_empty(temp.path() / "elsewhere"));
}

TEST_F(SheafBinderProcessTest, TheAttachmentFormArrivesSplitWithAnEmptySixthArgument) {
    const auto a = Pdf("a.pdf", 2), b = Pdf("b.pdf", 1), item = Pdf("Mail.pdf", 1);
    SheafBinderProcess merger({test::EncodeSpaces(a) + "\r\n" + test::EncodeSpaces(b) + ".PASSWORD",
                               test::EncodeSpaces(item), "0", "1", "0", ""},
                              errA, temp.path());
    EXPECT_EQ(merger.Wait(), 0) << test::ReadBytes(errA);
    EXPECT_EQ(test::PageLabels(item), test::LabelsOf({{"Mail", 1}, {"a", 2}, {"b", 1}}));
}

// Each round starts two mergers appending different PDFs to one target at once. Without the lock
// both would read the same old target and the later rename would drop the other's pages. A reader
// meanwhile must always find a whole PDF: the old one, or one with a merger's pages added.
TEST_F(SheafBinderProcessTest, TwoMergersAppendingToOneTargetAtOnceLoseNoPagesAndAReaderSeesWholeFiles) {
    const auto target = Pdf("Growing.pdf", 1);
    const std::string listA = test::EncodeSpaces(Pdf("a1.pdf", 40)) + "\r\n" + test::EncodeSpaces(Pdf("a2.pdf", 10));
    const std::string listB = test::EncodeSpaces(Pdf("b1.pdf", 30)) + "\r\n" + test::EncodeSpaces(Pdf("b2.pdf", 5));
    constexpr std::size_t kPagesA = 50, kPagesB = 35;
    constexpr int kRounds = 6;

    std::size_t before = 1;
    for (int round = 1; round <= kRounds; ++round) {
        std::atomic<bool> done{false};
        std::vector<std::size_t> seen;
        std::string readFailure;
        std::thread reader([&] {
            while (!done) try {
                    seen.push_back(test::PageLabels(target).size());
                } catch (const std::exception& e) {
                    readFailure = e.what();
                    return;
                }
        });
        SheafBinderProcess a({listA, test::EncodeSpaces(target), "0", "-1", "0"}, errA, temp.path());
        SheafBinderProcess b({listB, test::EncodeSpaces(target), "0", "-1", "0"}, errB, temp.path());
        const int exitA = a.Wait(), exitB = b.Wait();
        done = true;
        reader.join();

        ASSERT_EQ(exitA, 0) << test::ReadBytes(errA);
        ASSERT_EQ(exitB, 0) << test::ReadBytes(errB);
        ASSERT_EQ(test::PageLabels(target).size(), before + kPagesA + kPagesB) << "round " << round;
        EXPECT_EQ(readFailure, "") << "round " << round;
        const std::set<std::size_t> whole{before, before + kPagesA, before + kPagesB, before + kPagesA + kPagesB};
        for (std::size_t pages : seen) EXPECT_TRUE(whole.count(pages)) << pages << " pages in round " << round;
        before += kPagesA + kPagesB;
    }

    const std::vector<std::string> labels = test::PageLabels(target);
    const auto count = [&](const std::string& label) { return std::count(labels.begin(), labels.end(), label); };
    EXPECT_EQ(count("Growing-1"), 1);
    EXPECT_EQ(count("a1-40"), kRounds);
    EXPECT_EQ(count("b2-5"), kRounds);
    EXPECT_EQ(test::FilesIn(folder), (std::set<std::string>{"Growing.pdf", "a1.pdf", "a2.pdf", "b1.pdf", "b2.pdf"}));
}

// The reproduction of a full disk: a 700 KB PDF appended to itself on a disk of 1 MB.
TEST_F(SheafBinderProcessTest, OnAFullDiskTheUsersPdfStaysAsItWasAndTheMergerSaysWhy) {
    const test::ScopedTmpfs disk(1 << 20);
    if (disk.refused()) GTEST_SKIP() << *disk.refused();
    const auto pdf = disk.path() / "Inbox.pdf";
    test::MakeBulkyPdf(pdf, "Inbox", 700 * 1024);
    const std::string original = test::ReadBytes(pdf);

    SheafBinderProcess merger({test::EncodeSpaces(pdf), test::EncodeSpaces(pdf), "0", "-1", "0"}, errA, temp.path());

    EXPECT_EQ(merger.Wait(), 2);
    EXPECT_EQ(test::ReadBytes(errA), "SheafBinder: cannot write " + pdf.string() + ": No space left on device\n");
    EXPECT_EQ(test::ReadBytes(pdf), original);
    EXPECT_EQ(test::FilesIn(disk.path()), (std::set<std::string>{"Inbox.pdf"}));
    EXPECT_TRUE(std::filesystem::is_empty(PrivateFolder()));
}

// The user's disk has room, the private temporary folder has none: the merger says so by that folder,
// not by the user's PDF, which stays as it was.
TEST_F(SheafBinderProcessTest, OnAFullPrivateFolderTheMergerNamesItAndNotTheUsersPdf) {
    const test::ScopedTmpfs disk(1 << 20);
    if (disk.refused()) GTEST_SKIP() << *disk.refused();
    const auto target = Pdf("Inbox.pdf", 2), scan = Pdf("Scan.pdf", 1);
    const std::string original = test::ReadBytes(target);
    const std::filesystem::path full = files::PrivateTempFolderFor(disk.path().c_str(), ::geteuid());
    std::filesystem::create_directory(full);
    std::filesystem::permissions(full, std::filesystem::perms::owner_all);
    disk.FillUp();

    SheafBinderProcess merger({test::EncodeSpaces(scan), test::EncodeSpaces(target), "0", "-1", "0"}, errA, disk.path());

    EXPECT_EQ(merger.Wait(), 2);
    const std::string said = test::ReadBytes(errA);
    EXPECT_TRUE(said.starts_with("SheafBinder: cannot write " + (full / "ReplaceLock-").string())) << said;
    EXPECT_TRUE(said.ends_with(".lock: No space left on device\n")) << said;
    EXPECT_EQ(test::ReadBytes(target), original);
    EXPECT_EQ(test::FilesIn(folder), (std::set<std::string>{"Inbox.pdf", "Scan.pdf"}));
    EXPECT_TRUE(std::filesystem::is_empty(full));
}

// Where no tmpfs can be mounted: a limit on the size of the files the merger writes fails its writes
// as a full disk does.
TEST_F(SheafBinderProcessTest, AWriteRefusedByTheSystemLeavesTheUsersPdfAsItWasAndTheMergerSaysWhy) {
    const auto target = folder / "Inbox.pdf", a = folder / "a.pdf";
    test::MakeBulkyPdf(target, "Inbox", 150 * 1024);
    test::MakeBulkyPdf(a, "a", 150 * 1024);
    const std::string original = test::ReadBytes(target);

    const auto run = test::RunWithFileSizeLimit(PW_SHEAFBINDER, {test::EncodeSpaces(a), test::EncodeSpaces(target), "0", "-1", "0"},
                                                Environment(), 200 * 1024, true);

    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.output, "SheafBinder: cannot write " + target.string() + ": File too large\n");
    EXPECT_EQ(test::ReadBytes(target), original);
    EXPECT_EQ(test::FilesIn(folder), (std::set<std::string>{"Inbox.pdf", "a.pdf"}));
    EXPECT_TRUE(std::filesystem::is_empty(PrivateFolder()));
}

// A merger killed while it writes (here by the system, at a file size limit) leaves its hidden file;
// the next merger of the target removes it and merges.
TEST_F(SheafBinderProcessTest, WhatAMergerKilledWhileItWroteLeftGoesWithTheNextMerger) {
    const auto target = folder / "Inbox.pdf", a = folder / "a.pdf";
    test::MakeBulkyPdf(target, "Inbox", 150 * 1024);
    test::MakeBulkyPdf(a, "a", 150 * 1024);
    const std::string original = test::ReadBytes(target);
    const std::vector<std::string> line{test::EncodeSpaces(a), test::EncodeSpaces(target), "0", "-1", "0"};

    const auto killed = test::RunWithFileSizeLimit(PW_SHEAFBINDER, line, Environment(), 200 * 1024, false);

    ASSERT_EQ(killed.signal, SIGXFSZ) << killed.output;
    EXPECT_EQ(test::ReadBytes(target), original);
    ASSERT_EQ(test::FilesIn(folder).size(), 3u) << "no hidden file was left";

    SheafBinderProcess next(line, errA, temp.path());
    EXPECT_EQ(next.Wait(), 0) << test::ReadBytes(errA);
    EXPECT_EQ(test::PageLabels(target), (std::vector<std::string>{"Inbox-1", "a-1"}));
    EXPECT_EQ(test::FilesIn(folder), (std::set<std::string>{"Inbox.pdf", "a.pdf"}));
    EXPECT_TRUE(std::filesystem::is_empty(PrivateFolder()));
}

// The processing executable's cleanup after a merger it saw die: nothing waits for a next merger.
TEST_F(SheafBinderProcessTest, WhatAMergerKilledWhileItWroteLeftGoesWhenItsRunCleansUp) {
    const auto target = folder / "Inbox.pdf", a = folder / "a.pdf";
    test::MakeBulkyPdf(target, "Inbox", 150 * 1024);
    test::MakeBulkyPdf(a, "a", 150 * 1024);
    const std::string original = test::ReadBytes(target);

    const auto killed = test::RunWithFileSizeLimit(
        PW_SHEAFBINDER, {test::EncodeSpaces(a), test::EncodeSpaces(target), "0", "-1", "0"}, Environment(), 200 * 1024, false);
    ASSERT_EQ(killed.signal, SIGXFSZ) << killed.output;
    ASSERT_FALSE(std::filesystem::is_empty(PrivateFolder()));

    files::ReplaceLock::RemoveAbandoned(PrivateFolder());

    EXPECT_EQ(test::ReadBytes(target), original);
    EXPECT_EQ(test::FilesIn(folder), (std::set<std::string>{"Inbox.pdf", "a.pdf"}));
    EXPECT_TRUE(std::filesystem::is_empty(PrivateFolder()));
}

}  // namespace
}  // namespace pw
