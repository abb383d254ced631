#include "platform/files/ReplaceLock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "tests/support/DeadWriter.h"
#include "tests/support/ScopedTempDir.h"
#include "tests/support/ScopedTmpfs.h"

namespace pw::files {
namespace {

namespace fs = std::filesystem;
using Names = std::set<std::string>;

Err Failure(int error, const fs::path& file) { return Err(error, file.string() + ": " + std::strerror(error), "test"); }

class ReplaceLockTest : public testing::Test {
protected:
    ReplaceLockTest() {
        fs::create_directory(privateFolder);
        fs::create_directory(folder);
    }

    // The lock file that holding the target's lock makes.
    std::string LockFileOf(const fs::path& target) {
        const ReplaceLock lock(privateFolder, target, Failure);
        const Names files = test::FilesIn(privateFolder);
        return files.size() == 1 ? *files.begin() : "";
    }

    fs::path WriterThatDied(const fs::path& target) { return test::LeaveWhatADeadWriterLeaves(privateFolder, target); }

    test::ScopedTempDir dir;
    fs::path privateFolder = dir.path() / "parchwise-0";
    fs::path folder = dir.path() / "My Files";
};

TEST_F(ReplaceLockTest, ALinkAndEveryNameOfTheFolderShareTheTargetsLockAndOtherTargetsDoNot) {
    fs::create_symlink("My Files", dir.path() / "Alias");
    fs::create_symlink("Mail.pdf", folder / "Link.pdf");
    const std::string lock = LockFileOf(folder / "Mail.pdf");

    EXPECT_TRUE(lock.starts_with("ReplaceLock-") && lock.ends_with(".lock")) << lock;
    EXPECT_EQ(LockFileOf(folder / "Link.pdf"), lock);
    EXPECT_EQ(LockFileOf(dir.path() / "Alias" / "Mail.pdf"), lock);
    EXPECT_NE(LockFileOf(folder / "Other.pdf"), lock);
    EXPECT_NE(LockFileOf(folder / "mail.pdf"), lock);
    // Released, the lock leaves nothing; nothing lies beside the target at any time.
    EXPECT_TRUE(fs::is_empty(privateFolder));
    EXPECT_EQ(test::FilesIn(folder), Names{"Link.pdf"});
}

TEST_F(ReplaceLockTest, TheNextWriterRemovesWhatAWriterThatDiedLeft) {
    const fs::path target = folder / "Mail.pdf";
    test::WriteAll(target, "the user's PDF");
    const fs::path hidden = WriterThatDied(target);
    ASSERT_TRUE(fs::exists(hidden));

    { const ReplaceLock lock(privateFolder, target, Failure); }

    EXPECT_EQ(test::FilesIn(folder), Names{"Mail.pdf"});
    EXPECT_EQ(test::ReadAll(target), "the user's PDF");
    EXPECT_TRUE(fs::is_empty(privateFolder));
}

TEST_F(ReplaceLockTest, AbandonedLocksGoWithWhatTheyNotedAndAHeldOneStays) {
    const fs::path dead = WriterThatDied(folder / "Mail.pdf");
    ReplaceLock held(privateFolder, folder / "Busy.pdf", Failure);
    const fs::path writing = folder / ".Busy.pdf.4567cdef.part";  // of a live writer
    test::WriteAll(writing, "being written");
    held.Note(writing);

    ReplaceLock::RemoveAbandoned(privateFolder);

    EXPECT_FALSE(fs::exists(dead));
    EXPECT_TRUE(fs::exists(writing));
    EXPECT_EQ(test::FilesIn(privateFolder).size(), 1u);
}

TEST_F(ReplaceLockTest, ANotedNameThatNowHoldsAnotherFileIsLeftAlone) {
    const fs::path hidden = WriterThatDied(folder / "Mail.pdf");
    // The noted file is moved away (so its inode stays taken) and another takes its name.
    fs::rename(hidden, dir.path() / "moved");
    test::WriteAll(hidden, "someone else's");

    ReplaceLock::RemoveAbandoned(privateFolder);

    EXPECT_EQ(test::ReadAll(hidden), "someone else's");
    EXPECT_TRUE(fs::is_empty(privateFolder));
}

TEST_F(ReplaceLockTest, AMissingFolderIsTheTargetsError) {
    try {
        const ReplaceLock lock(privateFolder, folder / "gone" / "Mail.pdf", Failure);
        ADD_FAILURE() << "no failure";
    } catch (const Err& e) {
        EXPECT_EQ(e.number(), ENOENT);
        EXPECT_EQ(e.description(), (folder / "gone" / "Mail.pdf").string() + ": " + std::strerror(ENOENT));
    }
}

// The private folder has no room, the target's disk has: the failure names the lock in the private
// folder, never the target.
TEST_F(ReplaceLockTest, APrivateFolderWithoutRoomIsNamedAndNotTheTarget) {
    const test::ScopedTmpfs disk(64 * 1024);
    if (disk.refused()) GTEST_SKIP() << *disk.refused();
    const fs::path full = disk.path() / "parchwise-0";
    fs::create_directory(full);
    disk.FillUp();
    const fs::path target = folder / "Mail.pdf";
    const fs::path hidden = folder / ".Mail.pdf.4567cdef.part";
    test::WriteAll(hidden, "being written");

    ReplaceLock lock(full, target, Failure);
    try {
        lock.Note(hidden);
        ADD_FAILURE() << "no failure";
    } catch (const Err& e) {
        EXPECT_EQ(e.number(), ENOSPC);
        const std::string description = e.description();
        EXPECT_TRUE(description.starts_with((full / "ReplaceLock-").string())) << description;
        EXPECT_TRUE(description.ends_with(".lock: " + std::string(std::strerror(ENOSPC)))) << description;
    }
}

}  // namespace
}  // namespace pw::files
