#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "tests/support/ChildProcess.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedTempDir.h"
#include "tests/support/SpaceMarker.h"
#include "tests/tools/sheafbinder/TestPdfs.h"

namespace pw {
namespace {

// The built SheafBinder started as the processing executable starts it: an argument vector, no shell;
// what it prints is appended to `log`.
class SheafBinderProcess : public test::ChildProcess {
public:
    SheafBinderProcess(const std::vector<std::string>& arguments, const std::filesystem::path& log)
        : ChildProcess(PW_SHEAFBINDER, arguments, {}, log) {}
};

class SheafBinderProcessTest : public testing::Test {
protected:
    SheafBinderProcessTest() { std::filesystem::create_directory(folder); }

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
    SheafBinderProcess merger({"only", "three", "tokens"}, errA);
    EXPECT_EQ(merger.Wait(), 2);
    EXPECT_EQ(test::ReadBytes(errA).rfind("SheafBinder: expected 5 arguments", 0), 0u) << test::ReadBytes(errA);
}

TEST_F(SheafBinderProcessTest, TheAttachmentFormArrivesSplitWithAnEmptySixthArgument) {
    const auto a = Pdf("a.pdf", 2), b = Pdf("b.pdf", 1), item = Pdf("Mail.pdf", 1);
    SheafBinderProcess merger({test::EncodeSpaces(a) + "\r\n" + test::EncodeSpaces(b) + ".PASSWORD",
                               test::EncodeSpaces(item), "0", "1", "0", ""},
                              errA);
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
        SheafBinderProcess a({listA, test::EncodeSpaces(target), "0", "-1", "0"}, errA);
        SheafBinderProcess b({listB, test::EncodeSpaces(target), "0", "-1", "0"}, errB);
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

}  // namespace
}  // namespace pw
