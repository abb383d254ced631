#include "platform/files/SiblingFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "tests/support/CaseName.h"
#include "tests/support/FailingDiskWrites.h"
#include "tests/support/ScopedTempDir.h"

namespace pw::files {
namespace {

namespace fs = std::filesystem;
using Names = std::set<std::string>;

// The errno as the error's number, so that a test sees which failure came through.
Err Failure(int error, const fs::path& file) { return Err(error, file.string() + ": " + std::strerror(error), "test"); }

// More than several buffers' worth, so that a write fails in the middle of the file.
std::string Content(char fill) { return std::string(300 * 1024, fill) + "end"; }

// Handed over in pieces, as a PDF writer hands its output.
void WriteInPieces(SiblingFile& file, const std::string& bytes) {
    for (std::size_t at = 0; at < bytes.size(); at += 4096) file.Write(std::string_view(bytes).substr(at, 4096));
}

ino_t Inode(const fs::path& file) {
    struct stat status {};
    EXPECT_EQ(::stat(file.c_str(), &status), 0) << file;
    return status.st_ino;
}

class SiblingFileTest : public testing::Test {
protected:
    test::ScopedTempDir dir;
    fs::path target = dir.path() / "Mail.pdf";
};

TEST_F(SiblingFileTest, ReplacesTheTargetWholeWithItsPermissionsAndLeavesNothingBeside) {
    test::WriteAll(target, "old");
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const ino_t before = Inode(target);
    {
        SiblingFile file(target, Failure);
        EXPECT_EQ(file.path().parent_path(), dir.path());
        EXPECT_TRUE(file.path().filename().string().starts_with(".Mail.pdf.")) << file.path();
        file.Write("first ");
        WriteInPieces(file, Content('x'));
        file.Write(Content('z'));
        file.Replace();
    }
    EXPECT_TRUE(test::ReadAll(target) == "first " + Content('x') + Content('z'));
    EXPECT_NE(Inode(target), before);
    EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(test::FilesIn(dir.path()), Names{"Mail.pdf"});
}

TEST_F(SiblingFileTest, AFileNeverPublishedIsRemoved) {
    {
        SiblingFile file(target, Failure);
        file.Write("half");
        file.Finish();
        EXPECT_EQ(test::ReadAll(file.path()), "half");
    }
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

struct FailureCase {
    const char* name;
    test::FailingDiskWrites::Call call;
    int nth;
    int error;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class SiblingFileFailureTest : public SiblingFileTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(SiblingFileFailureTest, LeavesTheTargetByteForByteAndSaysWhy) {
    const FailureCase& c = GetParam();
    test::WriteAll(target, "the user's own PDF");
    test::FailingDiskWrites disk(c.call, c.nth, c.error);
    try {
        SiblingFile file(target, Failure, disk);
        WriteInPieces(file, Content('y'));
        file.Replace();
        ADD_FAILURE() << "no failure";
    } catch (const Err& e) {
        EXPECT_EQ(e.number(), c.error);
        EXPECT_EQ(e.description(), target.string() + ": " + std::strerror(c.error));
    }
    EXPECT_EQ(disk.calls(), c.nth);
    EXPECT_TRUE(test::ReadAll(target) == "the user's own PDF") << test::ReadAll(target).size() << " bytes";
    EXPECT_EQ(test::FilesIn(dir.path()), Names{"Mail.pdf"});
}

INSTANTIATE_TEST_SUITE_P(Steps, SiblingFileFailureTest,
                         testing::Values(FailureCase{"FirstWriteDiskFull", test::FailingDiskWrites::Call::Write, 1, ENOSPC},
                                         FailureCase{"ThirdWriteOverQuota", test::FailingDiskWrites::Call::Write, 3, EDQUOT},
                                         FailureCase{"SyncInputOutput", test::FailingDiskWrites::Call::Sync, 1, EIO},
                                         FailureCase{"CloseDiskFull", test::FailingDiskWrites::Call::Close, 1, ENOSPC}),
                         ::pw::test::CaseName());

TEST_F(SiblingFileTest, AWriteThatTakesNothingIsADiskWithoutRoom) {
    struct Stuck final : DiskWrites {
        ssize_t Write(int, const void*, std::size_t) override { return 0; }
        int Sync(int fd) override { return RealDiskWrites().Sync(fd); }
        int Close(int fd) override { return RealDiskWrites().Close(fd); }
    } stuck;
    SiblingFile file(target, Failure, stuck);
    file.Write("x");
    try {
        file.Finish();
        ADD_FAILURE() << "no failure";
    } catch (const Err& e) {
        EXPECT_EQ(e.number(), ENOSPC);
    }
}

TEST_F(SiblingFileTest, ATargetThatIsALinkIsWrittenThroughAndTheLinkStays) {
    const fs::path real = dir.path() / "Archive" / "Growing.pdf";
    fs::create_directory(real.parent_path());
    test::WriteAll(real, "old");
    // A link to a link, each relative to its own folder.
    fs::create_symlink("Archive/Growing.pdf", dir.path() / "hop.pdf");
    fs::create_symlink("hop.pdf", target);
    {
        SiblingFile file(target, Failure);
        EXPECT_EQ(file.target(), dir.path() / "Archive" / "Growing.pdf");
        EXPECT_EQ(file.path().parent_path(), real.parent_path());
        file.Write("new");
        file.Replace();
    }
    EXPECT_TRUE(fs::is_symlink(target));
    EXPECT_EQ(fs::read_symlink(target), "hop.pdf");
    EXPECT_EQ(test::ReadAll(real), "new");
    EXPECT_EQ(test::FilesIn(real.parent_path()), Names{"Growing.pdf"});
}

TEST_F(SiblingFileTest, ALinkThatLoopsOrAMissingFolderIsAnError) {
    fs::create_symlink("Mail.pdf", target);
    try {
        SiblingFile file(target, Failure);
        ADD_FAILURE() << "no failure";
    } catch (const Err& e) {
        EXPECT_EQ(e.number(), ELOOP);
    }
    try {
        SiblingFile file(dir.path() / "gone" / "Mail.pdf", Failure);
        ADD_FAILURE() << "no failure";
    } catch (const Err& e) {
        EXPECT_EQ(e.number(), ENOENT);
        EXPECT_EQ(e.description(), (dir.path() / "gone" / "Mail.pdf").string() + ": " + std::strerror(ENOENT));
    }
}

TEST_F(SiblingFileTest, PublishingUnderANewNameNeverReplacesAFile) {
    test::WriteAll(dir.path() / "Mail (1).pdf", "someone else's");
    {
        SiblingFile file(target, Failure);
        file.Write("merged");
        EXPECT_FALSE(file.PublishAs(dir.path() / "Mail (1).pdf"));
        EXPECT_TRUE(file.PublishAs(dir.path() / "Mail (2).pdf"));
    }
    EXPECT_EQ(test::ReadAll(dir.path() / "Mail (1).pdf"), "someone else's");
    EXPECT_EQ(test::ReadAll(dir.path() / "Mail (2).pdf"), "merged");
    EXPECT_EQ(test::FilesIn(dir.path()), (Names{"Mail (1).pdf", "Mail (2).pdf"}));
}

TEST_F(SiblingFileTest, ALongNameStillGetsAHiddenFileBesideItCutBetweenCharacters) {
    // The "é" straddles the place where the hidden name cuts the target's name.
    const fs::path longName = dir.path() / (std::string(199, 'a') + "\xC3\xA9" + std::string(40, 'b') + ".pdf");
    {
        SiblingFile file(longName, Failure);
        EXPECT_LE(file.path().filename().string().size(), 255u);
        EXPECT_EQ(file.path().filename().string().find('\xC3'), std::string::npos) << file.path();
        file.Write("x");
        file.Replace();
    }
    EXPECT_EQ(test::ReadAll(longName), "x");
}

}  // namespace
}  // namespace pw::files
