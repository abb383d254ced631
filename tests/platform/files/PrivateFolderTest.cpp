#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/core/Err.h"
#include "platform/files/PrivateFolder.h"
#include "platform/files/TempPath.h"
#include "tests/support/CaseName.h"
#include "tests/support/RaisedBy.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedTempDir.h"

namespace pw::files {
namespace {

namespace fs = std::filesystem;

TEST(PrivateFolderTest, AMissingFolderIsMadeForItsOwnerAlone) {
    test::ScopedTempDir dir;
    const fs::path folder = dir.path() / "parchwise-7";
    EnsurePrivateFolder(folder.string(), ::geteuid());
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
    // Found again as it was left: accepted.
    EnsurePrivateFolder(folder.string(), ::geteuid());
}

TEST(PrivateFolderTest, GetTempPathAGivesThePrivateFolderUnderTmpdir) {
    test::ScopedTempDir dir;
    const test::ScopedEnv tmpdir("TMPDIR", dir.path().string());
    const std::string expected = (dir.path() / ("parchwise-" + std::to_string(::geteuid()))).string();
    EXPECT_EQ(TemporaryFolderFromEnvironment(), expected);
    EXPECT_EQ(GetTempPathA(), expected + "/");
    EXPECT_TRUE(fs::is_directory(expected));
}

TEST(PrivateFolderTest, AFolderThatCannotBeMadeRaisesWithItsName) {
    test::ScopedTempDir dir;
    const std::string folder = (dir.path() / "missing" / "parchwise-7").string();
    const Err raised = test::RaisedBy([&] { EnsurePrivateFolder(folder, ::geteuid()); });
    EXPECT_EQ(raised.number(), errnum::FileNotFound);
    EXPECT_NE(raised.description().find(folder), std::string::npos) << raised.description();
}

// What another user (or a mistake) may have left under the folder's name in a shared /tmp.
struct RefusedCase {
    const char* name;
    std::function<void(const fs::path&)> plant;
    uid_t owner;  // offset from the test's own user: 1 plays another user
    const char* reason;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class RefusedFolderTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedFolderTest, IsRefusedWithTheFolderAndTheReasonAndLeftAsItWas) {
    const RefusedCase& c = GetParam();
    test::ScopedTempDir dir;
    const fs::path folder = dir.path() / "parchwise-7";
    c.plant(folder);
    const auto before = fs::symlink_status(folder);

    const Err raised = test::RaisedBy([&] { EnsurePrivateFolder(folder.string(), ::geteuid() + c.owner); });

    EXPECT_EQ(raised.number(), errnum::PermissionDenied);
    EXPECT_NE(raised.description().find(folder.string()), std::string::npos) << raised.description();
    EXPECT_NE(raised.description().find(c.reason), std::string::npos) << raised.description();
    const auto after = fs::symlink_status(folder);
    EXPECT_EQ(after.type(), before.type());
    EXPECT_EQ(after.permissions(), before.permissions());
}

void FolderWith(const fs::path& folder, fs::perms perms) {
    fs::create_directory(folder);
    fs::permissions(folder, perms);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedFolderTest,
    testing::Values(
        RefusedCase{"LinkToAPrivateFolder",
                    [](const fs::path& folder) {
                        FolderWith(folder.string() + "-target", fs::perms::owner_all);
                        fs::create_directory_symlink(folder.string() + "-target", folder);
                    },
                    0, "it is a link"},
        RefusedCase{"DanglingLink",
                    [](const fs::path& folder) { fs::create_directory_symlink(folder.string() + "-gone", folder); },
                    0, "it is a link"},
        RefusedCase{"PlainFile", [](const fs::path& folder) { test::WriteAll(folder, "x"); }, 0, "not a folder"},
        RefusedCase{"AnotherUsersFolder", [](const fs::path& folder) { FolderWith(folder, fs::perms::owner_all); }, 1,
                    "another user"},
        RefusedCase{"OpenToEveryone", [](const fs::path& folder) { FolderWith(folder, fs::perms::all); }, 0,
                    "other users have access"},
        RefusedCase{"ReadableByTheGroup",
                    [](const fs::path& folder) {
                        FolderWith(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
                    },
                    0, "other users have access"},
        RefusedCase{"EnterableByOthers",
                    [](const fs::path& folder) { FolderWith(folder, fs::perms::owner_all | fs::perms::others_exec); },
                    0, "other users have access"}),
    ::pw::test::CaseName());

}  // namespace
}  // namespace pw::files
