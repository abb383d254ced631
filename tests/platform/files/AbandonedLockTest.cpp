#include "platform/files/AbandonedLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "platform/files/UniqueFd.h"
#include "tests/support/CaseName.h"
#include "tests/support/ScopedTempDir.h"

namespace pw::files {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPrefix = "pw-work-";
constexpr const char* kLockName = ".owner";

// What lies in the folder, as a process leaves it.
enum class Entry {
    File,             // a file of the prefix, its own lock, nobody holding it
    HeldFile,         // the same, its lock held
    OtherName,        // a file of another name
    LinkToFile,       // a link of the prefix to an abandoned file elsewhere
    Folder,           // a folder of the prefix with its lock file inside, nobody holding it
    HeldFolder,       // the same, its lock held
    FolderWithoutLock,  // a folder being made: no lock file yet
    FolderLockLink,   // a folder whose lock file is a link to an abandoned file
};

struct AbandonedCase {
    const char* name;
    Entry entry;
    mode_t type;
    bool taken;
};

void PrintTo(const AbandonedCase& c, std::ostream* os) {
    *os << "entry=" << static_cast<int>(c.entry) << " type=" << (c.type == S_IFDIR ? "folder" : "file")
        << " taken=" << c.taken;
}

class AbandonedLockTest : public testing::TestWithParam<AbandonedCase> {
protected:
    // Makes the entry; gives the descriptor that holds its lock where it is held.
    std::optional<UniqueFd> Make(Entry entry) {
        const fs::path path = dir.path() / (std::string(kPrefix) + "1");
        const fs::path elsewhere = dir.path() / "elsewhere";
        switch (entry) {
            case Entry::File: test::WriteAll(path, "noted"); break;
            case Entry::HeldFile: test::WriteAll(path, "noted"); return Held(path);
            case Entry::OtherName: test::WriteAll(dir.path() / "other-1", "noted"); break;
            case Entry::LinkToFile:
                test::WriteAll(elsewhere, "noted");
                fs::create_symlink(elsewhere, path);
                break;
            case Entry::Folder:
                fs::create_directory(path);
                test::WriteAll(path / kLockName, "");
                break;
            case Entry::HeldFolder:
                fs::create_directory(path);
                test::WriteAll(path / kLockName, "");
                return Held(path / kLockName);
            case Entry::FolderWithoutLock: fs::create_directory(path); break;
            case Entry::FolderLockLink:
                fs::create_directory(path);
                test::WriteAll(elsewhere, "");
                fs::create_symlink(elsewhere, path / kLockName);
                break;
        }
        return std::nullopt;
    }

    // A lock of its own open file, as another process's lock is.
    static UniqueFd Held(const fs::path& file) {
        UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
        EXPECT_TRUE(fd && ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0) << file;
        return fd;
    }

    test::ScopedTempDir dir;
};

TEST_P(AbandonedLockTest, TakesOnlyThisUsersEntriesOfTheTypeWhoseLockNobodyHolds) {
    const auto held = Make(GetParam().entry);
    std::vector<fs::path> taken;
    const bool folders = GetParam().type == S_IFDIR;
    ForEachAbandoned(dir.path(), kPrefix, GetParam().type, folders ? kLockName : "",
                     [&](const fs::path& entry, int lock) {
                         // The entry's lock, still held: no other sweep takes the entry meanwhile.
                         const fs::path lockFile = folders ? entry / kLockName : entry;
                         EXPECT_TRUE(SameFile(lock, lockFile));
                         const UniqueFd other(::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC));
                         EXPECT_NE(::flock(other.get(), LOCK_EX | LOCK_NB), 0);
                         taken.push_back(entry);
                         fs::remove_all(entry);
                     });
    if (GetParam().taken) {
        ASSERT_EQ(taken.size(), 1u);
        EXPECT_EQ(taken[0], dir.path() / (std::string(kPrefix) + "1"));
        EXPECT_FALSE(fs::exists(fs::symlink_status(taken[0])));
    } else {
        EXPECT_TRUE(taken.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AbandonedLockTest,
    testing::Values(AbandonedCase{"AbandonedFile", Entry::File, S_IFREG, true},
                    AbandonedCase{"HeldFile", Entry::HeldFile, S_IFREG, false},
                    AbandonedCase{"OtherName", Entry::OtherName, S_IFREG, false},
                    AbandonedCase{"LinkIsNoFile", Entry::LinkToFile, S_IFREG, false},
                    AbandonedCase{"FileWhereFoldersAreSought", Entry::File, S_IFDIR, false},
                    AbandonedCase{"AbandonedFolder", Entry::Folder, S_IFDIR, true},
                    AbandonedCase{"HeldFolder", Entry::HeldFolder, S_IFDIR, false},
                    AbandonedCase{"FolderWithoutLock", Entry::FolderWithoutLock, S_IFDIR, false},
                    AbandonedCase{"LockThroughALink", Entry::FolderLockLink, S_IFDIR, false}),
    ::pw::test::CaseName());

TEST(AbandonedLockSweepTest, AMissingFolderHasNothingToTake) {
    const test::ScopedTempDir dir;
    bool called = false;
    ForEachAbandoned(dir.path() / "gone", kPrefix, S_IFREG, "", [&](const fs::path&, int) { called = true; });
    EXPECT_FALSE(called);
}

TEST(SameFileTest, HoldsOnlyTheFileThatCarriesTheNameNow) {
    const test::ScopedTempDir dir;
    const fs::path file = dir.path() / "record";
    test::WriteAll(file, "first");
    const UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    ASSERT_TRUE(fd);
    EXPECT_TRUE(SameFile(fd.get(), file));
    EXPECT_FALSE(SameFile(fd.get(), dir.path() / "other"));
    fs::remove(file);
    EXPECT_FALSE(SameFile(fd.get(), file));
    test::WriteAll(file, "second");
    EXPECT_FALSE(SameFile(fd.get(), file));
}

}  // namespace
}  // namespace pw::files
