#include "tools/sheafbinder/SheafBinder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <sstream>

#include "platform/core/Err.h"
#include "tests/support/CaseName.h"
#include "tests/support/FailingDiskWrites.h"
#include "tests/support/SpaceMarker.h"
#include "tests/support/TestPdfs.h"
#include "tools/sheafbinder/Forwarder.h"
#include "tools/sheafbinder/PdfMerge.h"

namespace pw::sheafbinder {
namespace {

using Paths = std::vector<std::filesystem::path>;
using Names = std::set<std::string>;
using test::LabelsOf;

class RecordingForwarder final : public Forwarder {
public:
    void Forward(const Paths& attachments) override {
        calls.push_back(attachments);
        if (fail) throw Err(errnum::Automation, "Outlook is not running");
    }
    std::vector<Paths> calls;
    bool fail = false;
};

class SheafBinderTest : public testing::Test {
protected:
    SheafBinderTest() {
        std::filesystem::create_directory(folder);
        std::filesystem::create_directory(temporaryFolder);
    }

    std::filesystem::path Pdf(const std::string& name, int pages, const char* userPassword = nullptr) {
        const std::filesystem::path file = folder / name;
        test::MakePdf(file, pages, file.stem().string(), userPassword);
        return file;
    }

    // Runs the merger on the command line the processing executable writes.
    int Merge(const std::vector<std::string>& list, const std::filesystem::path& target, int forward, int add,
              int option, std::optional<std::filesystem::path> item = std::nullopt) {
        std::string line;
        for (const std::string& entry : list) line += (line.empty() ? "" : "\r\n") + test::EncodeSpaces(entry);
        line += " " + test::EncodeSpaces(target) + " " + std::to_string(forward) + " " + std::to_string(add) + " " +
                std::to_string(option);
        if (item) line += " " + test::EncodeSpaces(*item);
        return sheafbinder::Run({line}, forwarder, err, temporaryFolder, *disk);
    }

    // The file names in the folder: what a merger leaves behind, temp and lock files included.
    Names Files() const { return test::FilesIn(folder); }

    test::ScopedTempDir temp;
    std::filesystem::path folder = temp.path() / "My Files";
    std::ostringstream err;
    Forwarder* forwarder = nullptr;
    // The user's private temporary folder as the merger is told it.
    std::string temporaryFolder = (temp.path() / "private").string();
    files::DiskWrites* disk = &files::RealDiskWrites();
};

TEST_F(SheafBinderTest, MergesTheListInOrderIntoANewTarget) {
    const auto a = Pdf("a.pdf", 2), b = Pdf("b b.pdf", 3), target = folder / "All Mail.pdf";

    EXPECT_EQ(Merge({a, b}, target, 0, 0, 0), kExitSuccess);

    EXPECT_EQ(test::PageLabels(target), LabelsOf({{"a", 2}, {"b b", 3}}));
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(Files(), (Names{"a.pdf", "b b.pdf", "All Mail.pdf"}));
}

TEST_F(SheafBinderTest, WithoutAddToExistingTheTargetIsWrittenFromTheListAlone) {
    const auto a = Pdf("a.pdf", 2), target = Pdf("t.pdf", 4);

    EXPECT_EQ(Merge({a}, target, 0, 0, 1), kExitSuccess);

    EXPECT_EQ(test::PageLabels(target), LabelsOf({{"a", 2}}));
    EXPECT_EQ(Files(), (Names{"a.pdf", "t.pdf"}));
}

TEST_F(SheafBinderTest, AppendOptionZeroReplacesTheTargetByRenameWithItsPagesFirst) {
    const auto a = Pdf("a.pdf", 2), b = Pdf("b.pdf", 1), target = Pdf("t.pdf", 3);
    const ino_t before = test::Inode(target);
    using std::filesystem::perms;
    const perms mode = perms::owner_read | perms::owner_write | perms::group_read;
    std::filesystem::permissions(target, mode);

    EXPECT_EQ(Merge({a, b}, target, 0, -1, 0), kExitSuccess);

    EXPECT_EQ(test::PageLabels(target), LabelsOf({{"t", 3}, {"a", 2}, {"b", 1}}));
    // A new file took the name: a reader holding the old one read it whole, and no temp or lock file stays.
    EXPECT_NE(test::Inode(target), before);
    EXPECT_EQ(Files(), (Names{"a.pdf", "b.pdf", "t.pdf"}));
    EXPECT_EQ(std::filesystem::status(target).permissions(), mode);
    EXPECT_EQ(err.str(), "");
}

TEST_F(SheafBinderTest, AppendOptionOneWritesTheNextFreeNumberedNameAndLeavesTheTarget) {
    const auto a = Pdf("a.pdf", 2), b = Pdf("b.pdf", 1), target = Pdf("t.pdf", 1);
    const std::string original = test::ReadBytes(target);

    EXPECT_EQ(Merge({a}, target, 0, 1, 1), kExitSuccess);
    EXPECT_EQ(test::PageLabels(folder / "t (1).pdf"), LabelsOf({{"t", 1}, {"a", 2}}));

    // A name taken by some other file is passed over, never overwritten.
    test::WriteBytes(folder / "t (2).pdf", "someone else's");
    EXPECT_EQ(Merge({b}, target, 0, -1, 1), kExitSuccess);
    EXPECT_EQ(test::PageLabels(folder / "t (3).pdf"), LabelsOf({{"t", 1}, {"b", 1}}));

    EXPECT_EQ(test::ReadBytes(target), original);
    EXPECT_EQ(test::ReadBytes(folder / "t (2).pdf"), "someone else's");
    EXPECT_EQ(Files(), (Names{"a.pdf", "b.pdf", "t.pdf", "t (1).pdf", "t (2).pdf", "t (3).pdf"}));
}

TEST(NumberedNameTest, PutsTheNumberBeforeTheLastExtension) {
    EXPECT_EQ(NumberedName("/o/My Mail.pdf", 1), "/o/My Mail (1).pdf");
    EXPECT_EQ(NumberedName("/o/a.b.pdf", 12), "/o/a.b (12).pdf");
    EXPECT_EQ(NumberedName("/o/Mail", 2), "/o/Mail (2)");
}

TEST_F(SheafBinderTest, AppendingToAMissingTargetCreatesItFromTheList) {
    const auto a = Pdf("a.pdf", 2);
    for (int option : {0, 1}) {
        const auto target = folder / ("new " + std::to_string(option) + ".pdf");
        EXPECT_EQ(Merge({a}, target, 0, 1, option), kExitSuccess);
        EXPECT_EQ(test::PageLabels(target), LabelsOf({{"a", 2}})) << "option " << option;
    }
    EXPECT_EQ(Files(), (Names{"a.pdf", "new 0.pdf", "new 1.pdf"}));
}

TEST_F(SheafBinderTest, EntriesThatCannotBeReadAreReportedAndSkippedAndTheRestMerged) {
    const auto a = Pdf("a.pdf", 2), b = Pdf("b.pdf", 1), empty = Pdf("empty.pdf", 0);
    const auto locked = Pdf("locked.pdf", 1, "user-secret"), damaged = folder / "damaged.pdf";
    test::WriteBytes(damaged, "%PDF-1.4\nnot a PDF at all\n");
    const auto target = folder / "t.pdf";

    EXPECT_EQ(Merge({a.string(), damaged.string(), (folder / "missing.pdf").string(), empty.string(),
                     locked.string() + ".PASSWORD", b.string()},
                    target, 0, 0, 0),
              kExitWarnings);

    EXPECT_EQ(test::PageLabels(target), LabelsOf({{"a", 2}, {"b", 1}}));
    const std::string errors = err.str();
    for (const auto& skipped : {damaged, folder / "missing.pdf", empty, locked})
        EXPECT_NE(errors.find("SheafBinder: skipped " + skipped.string() + ": "), std::string::npos) << errors;
    EXPECT_NE(errors.find("does not exist"), std::string::npos) << errors;
    EXPECT_NE(errors.find("no pages"), std::string::npos) << errors;
    EXPECT_NE(errors.find("password"), std::string::npos) << errors;
}

TEST_F(SheafBinderTest, WhenNoEntryCanBeReadTheTargetIsLeftAsItWas) {
    const auto target = Pdf("t.pdf", 2), damaged = folder / "damaged.pdf";
    test::WriteBytes(damaged, "garbage");
    const std::string original = test::ReadBytes(target);
    for (int add : {0, 1}) {
        err.str("");
        EXPECT_EQ(Merge({damaged.string(), (folder / "missing.pdf").string()}, target, 0, add, 0), kExitError);
        EXPECT_NE(err.str().find("SheafBinder: none of the listed PDFs could be read"), std::string::npos) << err.str();
    }
    EXPECT_EQ(test::ReadBytes(target), original);
    EXPECT_EQ(Files(), (Names{"damaged.pdf", "t.pdf"}));
}

TEST_F(SheafBinderTest, ADamagedTargetIsNotAppendedToNorReplaced) {
    const auto a = Pdf("a.pdf", 1), target = folder / "t.pdf";
    test::WriteBytes(target, "garbage that was a PDF");

    EXPECT_EQ(Merge({a}, target, 0, 1, 0), kExitError);

    EXPECT_NE(err.str().find("SheafBinder: cannot read the existing " + target.string()), std::string::npos)
        << err.str();
    EXPECT_EQ(test::ReadBytes(target), "garbage that was a PDF");
    EXPECT_EQ(Files(), (Names{"a.pdf", "t.pdf"}));
}

TEST_F(SheafBinderTest, AProtectedPdfWithAnEmptyUserPasswordIsMerged) {
    const auto a = Pdf("a.pdf", 1), scan = Pdf("Scan Copy.pdf", 2, ""), target = folder / "t.pdf";
    ASSERT_TRUE(test::IsEncrypted(scan));

    EXPECT_EQ(Merge({a.string(), scan.string() + ".PASSWORD"}, target, 0, 0, 0), kExitSuccess);

    EXPECT_EQ(test::PageLabels(target), LabelsOf({{"a", 1}, {"Scan Copy", 2}}));
    EXPECT_EQ(err.str(), "");
}

TEST_F(SheafBinderTest, ATargetThatCannotBeWrittenIsAnError) {
    const auto a = Pdf("a.pdf", 1);
    std::filesystem::create_directory(folder / "a folder.pdf");
    for (const auto& target : {folder / "no such folder" / "t.pdf", folder / "a folder.pdf"}) {
        err.str("");
        EXPECT_EQ(Merge({a}, target, 0, 0, 0), kExitError) << target;
        EXPECT_NE(err.str().find("SheafBinder: cannot "), std::string::npos) << err.str();
        EXPECT_NE(err.str().find(target.string()), std::string::npos) << err.str();
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder / "a folder.pdf"));
    EXPECT_EQ(Files(), (Names{"a.pdf", "a folder.pdf"}));
}

TEST_F(SheafBinderTest, AWrongCommandLineIsAnErrorThatTouchesNothing) {
    const auto target = Pdf("t.pdf", 1);
    EXPECT_EQ(sheafbinder::Run({"a.pdf", test::EncodeSpaces(target), "0", "0"}, nullptr, err), kExitError);
    EXPECT_EQ(err.str(), "SheafBinder: expected 5 arguments (list, target, forward, add-to-existing, append option) "
                         "or 6 (the same and the item PDF), got 4\n");
    EXPECT_EQ(test::PageLabels(target), LabelsOf({{"t", 1}}));
}

TEST_F(SheafBinderTest, WithoutAForwarderAForwardRequestMergesThenSaysItIsNotAvailable) {
    const auto a = Pdf("a.pdf", 1), target = folder / "t.pdf";

    EXPECT_EQ(Merge({a}, target, -1, 0, 0, folder / "Mail.pdf"), kExitWarnings);

    EXPECT_EQ(test::PageLabels(target), LabelsOf({{"a", 1}}));
    EXPECT_EQ(err.str(), "SheafBinder: forwarding is not available; no mail was composed for " + target.string() + "\n");
}

struct ForwardCase {
    const char* name;
    bool attachmentForm;
    int add;
    int option;
    std::vector<std::string> mail;  // file names the mail carries, in order
};

void PrintTo(const ForwardCase& c, std::ostream* os) { *os << c.name; }

class ForwardTest : public SheafBinderTest, public testing::WithParamInterface<ForwardCase> {};

TEST_P(ForwardTest, TheForwarderGetsTheItemPdfThenTheResult) {
    const ForwardCase& c = GetParam();
    RecordingForwarder recording;
    forwarder = &recording;
    const auto a = Pdf("a.pdf", 1), item = Pdf("Mail.pdf", 1);
    // Mode 1 merges into a file of its own and names the item; mode 2 extends the item, named as target.
    const auto target = c.attachmentForm && c.add ? item : folder / "t.pdf";
    std::optional<std::filesystem::path> sixth;
    if (c.attachmentForm) sixth = c.add ? std::filesystem::path() : item;
    if (!c.attachmentForm) Pdf("t.pdf", 1);

    EXPECT_EQ(Merge({a}, target, -1, c.add, c.option, sixth), kExitSuccess) << err.str();

    ASSERT_EQ(recording.calls.size(), 1u);
    Paths expected;
    for (const auto& name : c.mail) expected.push_back(folder / name);
    EXPECT_EQ(recording.calls[0], expected);
}

INSTANTIATE_TEST_SUITE_P(Forms, ForwardTest,
                         testing::Values(ForwardCase{"AttachmentsMerged", true, 0, 0, {"Mail.pdf", "t.pdf"}},
                                         ForwardCase{"AttachmentsAppended", true, 1, 0, {"Mail.pdf"}},
                                         ForwardCase{"JobIntoExisting", false, -1, 0, {"t.pdf"}},
                                         ForwardCase{"JobNewFile", false, -1, 1, {"t (1).pdf"}}),
    ::pw::test::CaseName());

TEST_F(SheafBinderTest, AFailedForwardKeepsTheMergeAndWarns) {
    RecordingForwarder failing;
    failing.fail = true;
    forwarder = &failing;
    const auto a = Pdf("a.pdf", 1), target = folder / "t.pdf";

    EXPECT_EQ(Merge({a}, target, -1, 0, 0), kExitWarnings);

    EXPECT_EQ(test::PageLabels(target), LabelsOf({{"a", 1}}));
    EXPECT_EQ(err.str(), "SheafBinder: cannot forward " + target.string() + ": Outlook is not running\n");
}

TEST_F(SheafBinderTest, NothingIsForwardedUnlessAsked) {
    RecordingForwarder recording;
    forwarder = &recording;
    EXPECT_EQ(Merge({Pdf("a.pdf", 1)}, folder / "t.pdf", 0, 0, 0, folder / "a.pdf"), kExitSuccess);
    EXPECT_TRUE(recording.calls.empty());
}

// --- a target the user cannot write ----------------------------------------------------------------

struct ReadOnlyCase {
    const char* name;
    int add;
    int option;
    bool refused;
};

void PrintTo(const ReadOnlyCase& c, std::ostream* os) { *os << c.name; }

class ReadOnlyTargetTest : public SheafBinderTest, public testing::WithParamInterface<ReadOnlyCase> {};

TEST_P(ReadOnlyTargetTest, IsNeverReplaced) {
    const ReadOnlyCase& c = GetParam();
    const auto a = Pdf("a.pdf", 1), target = Pdf("t.pdf", 2);
    using std::filesystem::perms;
    std::filesystem::permissions(target, perms::owner_read | perms::group_read | perms::others_read);
    const std::string original = test::ReadBytes(target);
    const ino_t inode = test::Inode(target);

    const int exitCode = Merge({a}, target, 0, c.add, c.option);

    EXPECT_EQ(test::ReadBytes(target), original);
    EXPECT_EQ(test::Inode(target), inode);
    if (c.refused) {
        EXPECT_EQ(exitCode, kExitError);
        EXPECT_EQ(err.str(), "SheafBinder: cannot replace " + target.string() + ": it is read-only\n");
        EXPECT_EQ(Files(), (Names{"a.pdf", "t.pdf"}));
    } else {
        // Appending into a new numbered file only reads the target.
        EXPECT_EQ(exitCode, kExitSuccess) << err.str();
        EXPECT_EQ(test::PageLabels(folder / "t (1).pdf"), LabelsOf({{"t", 2}, {"a", 1}}));
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, ReadOnlyTargetTest,
                         testing::Values(ReadOnlyCase{"WrittenFromTheList", 0, 0, true},
                                         ReadOnlyCase{"AppendedInPlace", 1, 0, true},
                                         ReadOnlyCase{"AppendedIntoANewFile", 1, 1, false}),
                         ::pw::test::CaseName());

// --- files of the user's beside the target ---------------------------------------------------------

TEST_F(SheafBinderTest, TheUsersFilesNamedLikeALockOrAHiddenFileAreNeverTouched) {
    const auto a = Pdf("a.pdf", 1), target = Pdf("t.pdf", 1);
    const std::filesystem::path elsewhere = temp.path() / "elsewhere.txt";
    test::WriteBytes(elsewhere, "linked");
    // A lock file where the merger once kept its lock, one that is a link, and hidden files named as
    // the merger's temporary files were, one of a process that cannot exist.
    test::WriteBytes(folder / "t.pdf.lock", "the user's notes");
    std::filesystem::create_symlink(elsewhere, folder / "t.pdf.lock.pdf");
    test::WriteBytes(folder / ".t.pdf.99999999.0.tmp", "mine");
    test::WriteBytes(folder / ".t.pdf.1a2b3c4d.part", "mine too");

    EXPECT_EQ(Merge({a}, target, 0, 1, 0), kExitSuccess) << err.str();

    EXPECT_EQ(test::PageLabels(target), LabelsOf({{"t", 1}, {"a", 1}}));
    EXPECT_EQ(Files(), (Names{"a.pdf", "t.pdf", "t.pdf.lock", "t.pdf.lock.pdf", ".t.pdf.99999999.0.tmp",
                              ".t.pdf.1a2b3c4d.part"}));
    EXPECT_EQ(test::ReadBytes(folder / "t.pdf.lock"), "the user's notes");
    EXPECT_EQ(test::ReadBytes(elsewhere), "linked");
    EXPECT_EQ(test::ReadBytes(folder / ".t.pdf.99999999.0.tmp"), "mine");
    // The lock lived in the private folder and went with the merge.
    EXPECT_TRUE(std::filesystem::is_empty(temporaryFolder));
}

// --- a target that is a link ------------------------------------------------------------------------

TEST_F(SheafBinderTest, AppendingThroughALinkExtendsTheLinkedPdfAndKeepsTheLink) {
    const std::filesystem::path archive = temp.path() / "Archive";
    std::filesystem::create_directory(archive);
    test::MakePdf(archive / "Inbox.pdf", 2, "Inbox");
    const auto link = folder / "Inbox.pdf";
    std::filesystem::create_symlink("../Archive/Inbox.pdf", link);
    const auto a = Pdf("a.pdf", 1), b = Pdf("b.pdf", 1);

    EXPECT_EQ(Merge({a}, link, 0, -1, 0), kExitSuccess) << err.str();

    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(std::filesystem::read_symlink(link), "../Archive/Inbox.pdf");
    EXPECT_EQ(test::PageLabels(archive / "Inbox.pdf"), LabelsOf({{"Inbox", 2}, {"a", 1}}));
    EXPECT_EQ(test::FilesIn(archive), Names{"Inbox.pdf"});

    // A new file for the result goes beside the linked PDF, which stays as it is.
    EXPECT_EQ(Merge({b}, link, 0, -1, 1), kExitSuccess) << err.str();
    EXPECT_EQ(test::PageLabels(archive / "Inbox (1).pdf"), LabelsOf({{"Inbox", 2}, {"a", 1}, {"b", 1}}));
    EXPECT_EQ(test::PageLabels(archive / "Inbox.pdf"), LabelsOf({{"Inbox", 2}, {"a", 1}}));
    EXPECT_EQ(Files(), (Names{"Inbox.pdf", "a.pdf", "b.pdf"}));
}

// --- a growing PDF's lock token --------------------------------------------------------------------

// A token a killed run left beside the user's PDF: a hand append holds no turn in the queue, so it
// never waits for the token, which stays the add-in's.
TEST_F(SheafBinderTest, AStaleLockTokenNeverHoldsBackAHandAppend) {
    const auto a = Pdf("a.pdf", 1), target = Pdf("t.pdf", 1);
    test::WriteBytes(folder / "t.pdf_LockToken", "lock");
    MergeContext context;
    context.privateFolder = temporaryFolder;
    context.holdsQueueTurn = [&] { return ParentHoldsQueueTurn(temporaryFolder, target); };
    context.pause = [] { throw Err(errnum::Unknown, "waited for the token"); };

    EXPECT_EQ(MergePdfs(ParseMergeRequest(test::EncodeSpaces(a) + " " + test::EncodeSpaces(target) + " 0 -1 0"),
                        [](const std::string&) {}, context),
              target);

    EXPECT_EQ(test::PageLabels(target), LabelsOf({{"t", 1}, {"a", 1}}));
    EXPECT_EQ(test::ReadBytes(folder / "t.pdf_LockToken"), "lock");
}

// --- a disk that fails ------------------------------------------------------------------------------

struct DiskFailureCase {
    const char* name;
    test::FailingDiskWrites::Call call;
    int nth;
    int error;
    bool targetExists;
};

void PrintTo(const DiskFailureCase& c, std::ostream* os) { *os << c.name; }

class DiskFailureTest : public SheafBinderTest, public testing::WithParamInterface<DiskFailureCase> {};

TEST_P(DiskFailureTest, LeavesTheTargetByteForByteNothingBesideItAndSaysWhy) {
    const DiskFailureCase& c = GetParam();
    // Bytes enough for the result to take several writes.
    const auto a = folder / "a.pdf", target = folder / "t.pdf";
    test::MakeBulkyPdf(a, "a", 200 * 1024);
    if (c.targetExists) Pdf("t.pdf", 3);
    const std::string original = c.targetExists ? test::ReadBytes(target) : "";
    test::FailingDiskWrites failing(c.call, c.nth, c.error);
    disk = &failing;

    EXPECT_EQ(Merge({a}, target, 0, -1, 0), kExitError);

    EXPECT_EQ(err.str(), "SheafBinder: cannot write " + target.string() + ": " + std::strerror(c.error) + "\n");
    EXPECT_EQ(failing.calls(), c.nth);
    if (c.targetExists) {
        EXPECT_EQ(test::ReadBytes(target), original);
        EXPECT_EQ(Files(), (Names{"a.pdf", "t.pdf"}));
    } else {
        EXPECT_EQ(Files(), (Names{"a.pdf"}));
    }
    EXPECT_TRUE(std::filesystem::is_empty(temporaryFolder));
}

INSTANTIATE_TEST_SUITE_P(
    Steps, DiskFailureTest,
    testing::Values(DiskFailureCase{"AppendFullAtTheFirstWrite", test::FailingDiskWrites::Call::Write, 1, ENOSPC, true},
                    DiskFailureCase{"AppendFullInTheMiddle", test::FailingDiskWrites::Call::Write, 2, ENOSPC, true},
                    DiskFailureCase{"AppendOverQuotaAtTheSync", test::FailingDiskWrites::Call::Sync, 1, EDQUOT, true},
                    DiskFailureCase{"AppendFailingClose", test::FailingDiskWrites::Call::Close, 1, EIO, true},
                    DiskFailureCase{"NewTargetFullInTheMiddle", test::FailingDiskWrites::Call::Write, 2, ENOSPC, false},
                    DiskFailureCase{"NewTargetReadOnlyDisk", test::FailingDiskWrites::Call::Write, 1, EROFS, false}),
    ::pw::test::CaseName());

// A write that claims to have taken bytes it dropped, as a device or a library may: what reads back is
// not what was written, and the target stays.
TEST_F(SheafBinderTest, AResultThatDoesNotReadBackWholeNeverReplacesTheTarget) {
    struct DroppingDiskWrites final : files::DiskWrites {
        ssize_t Write(int fd, const void* data, std::size_t size) override {
            // The second write vanishes; the first holds the PDF's header.
            if (++writes == 2) return static_cast<ssize_t>(size);
            return files::RealDiskWrites().Write(fd, data, size);
        }
        int Sync(int fd) override { return files::RealDiskWrites().Sync(fd); }
        int Close(int fd) override { return files::RealDiskWrites().Close(fd); }
        int writes = 0;
    } dropping;
    disk = &dropping;
    const auto a = folder / "a.pdf", target = Pdf("t.pdf", 3);
    test::MakeBulkyPdf(a, "a", 200 * 1024);
    const std::string original = test::ReadBytes(target);

    EXPECT_EQ(Merge({a}, target, 0, -1, 0), kExitError);

    ASSERT_GE(dropping.writes, 2);
    EXPECT_EQ(err.str().rfind("SheafBinder: cannot write " + target.string() + ": it ", 0), 0u) << err.str();
    EXPECT_EQ(test::ReadBytes(target), original);
    EXPECT_EQ(Files(), (Names{"a.pdf", "t.pdf"}));
}

// --- the private temporary folder ----------------------------------------------------------------

class SheafBinderTemporaryTest : public SheafBinderTest {
protected:
    SheafBinderTemporaryTest() {
        temporaryFolder = (temp.path() / "parchwise-0").string();
        forwardFolder = std::filesystem::path(temporaryFolder) / "4711000_Forward";
        std::filesystem::create_directories(forwardFolder);
    }

    std::filesystem::path TempPdf(const std::string& name, int pages) {
        const std::filesystem::path file = std::filesystem::path(temporaryFolder) / name;
        std::filesystem::create_directories(file.parent_path());
        test::MakePdf(file, pages, file.stem().string());
        return file;
    }

    // Where the add-in has an item converted for forwarding.
    std::filesystem::path forwardFolder;
};

TEST_F(SheafBinderTemporaryTest, MergedPdfsFromTheTemporaryFolderGoAndTheUsersStay) {
    const auto converted = TempPdf("Letter_555555.pdf", 1), attachment = TempPdf("1234567_Attachments/Scan.pdf", 2);
    const auto mine = Pdf("mine.pdf", 1), target = folder / "t.pdf";

    EXPECT_EQ(Merge({converted.string(), attachment.string() + ".PASSWORD", mine.string()}, target, 0, 0, 0),
              kExitSuccess);

    EXPECT_EQ(test::PageLabels(target), LabelsOf({{"Letter_555555", 1}, {"Scan", 2}, {"mine", 1}}));
    EXPECT_EQ(test::FilesIn(temporaryFolder), (Names{"4711000_Forward"}));
    EXPECT_EQ(Files(), (Names{"mine.pdf", "t.pdf"}));
}

// Nothing tries a failed merge again (the run that started it reports what was not added): the PDFs
// converted into the temporary folder for it go, and the user's stay.
TEST_F(SheafBinderTemporaryTest, AFailedMergeRemovesItsTemporaryPdfsAndKeepsTheUsers) {
    const auto converted = TempPdf("Letter_555555.pdf", 1), attachment = TempPdf("1234567_Attachments/Scan.pdf", 2);
    const auto mine = Pdf("mine.pdf", 1);
    std::filesystem::create_directory(folder / "t.pdf");  // a folder where the target should go

    EXPECT_EQ(Merge({converted.string(), attachment.string() + ".PASSWORD", mine.string()}, folder / "t.pdf", 0, 0, 0),
              kExitError);

    EXPECT_EQ(test::FilesIn(temporaryFolder), (Names{"4711000_Forward"}));
    EXPECT_EQ(Files(), (Names{"mine.pdf", "t.pdf"}));
}

// A growing PDF of the temporary folder (a forwarded one) is the merge's target: it stays.
TEST_F(SheafBinderTemporaryTest, AFailedMergeKeepsItsTargetAndTheItemsPdf) {
    const auto item = TempPdf("4711000_Forward/Mail.pdf", 1);
    std::filesystem::create_directory(forwardFolder / "Mail_AttachmentsMerged.pdf");  // where the target should go

    EXPECT_EQ(Merge({item.string(), (forwardFolder / "Mail_AttachmentsMerged.pdf").string()},
                    forwardFolder / "Mail_AttachmentsMerged.pdf", 0, 0, 0, item),
              kExitError);

    EXPECT_EQ(test::FilesIn(forwardFolder), (Names{"Mail.pdf", "Mail_AttachmentsMerged.pdf"}));
}

TEST_F(SheafBinderTemporaryTest, ForwardedFilesFromTheTemporaryFolderGoOnceTheMailHoldsThem) {
    RecordingForwarder recording;
    forwarder = &recording;
    const auto item = TempPdf("4711000_Forward/Quarterly Report.pdf", 1), a = TempPdf("Letter_555555.pdf", 1);
    const auto target = forwardFolder / "Quarterly Report_AttachmentsMerged.pdf";

    EXPECT_EQ(Merge({a}, target, -1, 0, 0, item), kExitSuccess) << err.str();

    ASSERT_EQ(recording.calls.size(), 1u);
    EXPECT_EQ(recording.calls[0], (Paths{item, target}));
    // The forward folder went with its last file.
    EXPECT_TRUE(std::filesystem::is_empty(temporaryFolder));
}

TEST_F(SheafBinderTemporaryTest, AFailedForwardKeepsWhatWasToBeSent) {
    RecordingForwarder failing;
    failing.fail = true;
    forwarder = &failing;
    const auto item = TempPdf("4711000_Forward/Mail.pdf", 1), a = TempPdf("Letter_555555.pdf", 1);

    EXPECT_EQ(Merge({a}, item, -1, 1, 0, std::filesystem::path()), kExitWarnings);

    EXPECT_EQ(test::PageLabels(item), LabelsOf({{"Mail", 1}, {"Letter_555555", 1}}));
    EXPECT_FALSE(std::filesystem::exists(a));
}

}  // namespace
}  // namespace pw::sheafbinder
