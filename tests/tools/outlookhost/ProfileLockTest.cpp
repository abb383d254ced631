#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/Err.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScopedTempDir.h"
#include "tools/outlookhost/ProfileLock.h"

namespace pw::host {
namespace {

namespace fs = std::filesystem;

TEST(ProfileLockTest, ASecondOutlookOnTheProfileIsRefusedUntilTheFirstLetsGo) {
    test::ScopedTempDir profile;
    std::optional<ProfileLock> first(profile.path());
    try {
        ProfileLock second(profile.path());
        ADD_FAILURE() << "a second Outlook took the profile";
    } catch (const Err& err) {
        EXPECT_EQ(err.description(), "Outlook is already running on the profile " + profile.path().string() +
                                         ": it runs once per profile; quit that Outlook first");
    }
    first.reset();
    EXPECT_NO_THROW(ProfileLock again(profile.path()));
}

// The programs Outlook starts (the processing executable, the merger) may outlive it: they hold no
// part of its lock, so a new Outlook can start on the profile once it has gone.
TEST(ProfileLockTest, AProgramStartedMeanwhileKeepsNoPartOfTheLock) {
    test::ScopedTempDir profile;
    std::optional<ProfileLock> outlook(profile.path());
    test::ChildProcess started("sleep", {"30"});
    outlook.reset();
    ASSERT_TRUE(started.Running());
    EXPECT_NO_THROW(ProfileLock again(profile.path()));
    started.Kill();
}

TEST(ProfileLockTest, AMissingProfileFolderIsMadeAndAFileInItsPlaceIsNamed) {
    test::ScopedTempDir root;
    const fs::path profile = root.path() / "new" / "profile";
    EXPECT_NO_THROW(ProfileLock made(profile));
    EXPECT_TRUE(fs::is_regular_file(profile / ProfileLock::kFileName));

    test::WriteAll(root.path() / "file", "not a folder");
    try {
        ProfileLock refused(root.path() / "file");
        ADD_FAILURE() << "a file taken for a profile folder";
    } catch (const Err& err) {
        EXPECT_NE(err.description().find((root.path() / "file").string()), std::string::npos) << err.description();
    }
}

}  // namespace
}  // namespace pw::host
