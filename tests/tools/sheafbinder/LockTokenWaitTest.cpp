#include <gtest/gtest.h>

#include "tests/support/ScopedTempDir.h"
#include "tools/sheafbinder/LockTokenWait.h"

namespace pw::sheafbinder {
namespace {

namespace fs = std::filesystem;

class LockTokenWaitTest : public testing::Test {
protected:
    test::ScopedTempDir dir;
    fs::path target = dir.path() / "Inbox.pdf";
};

TEST_F(LockTokenWaitTest, TheMergerWaitsWhileTheTokenStandsInAnyLetterCase) {
    const fs::path token = dir.path() / "INBOX.PDF_LockToken";
    test::WriteAll(token, "lock");
    int pauses = 0;
    WaitForLockToken(target, [&] {
        if (++pauses == 3) fs::remove(token);
    });
    EXPECT_EQ(pauses, 3);
}

TEST_F(LockTokenWaitTest, WithoutATokenTheMergerGoesOnAtOnce) {
    test::WriteAll(dir.path() / "Inbox_LockToken", "lock");  // the token of another file
    WaitForLockToken(target, [] { ADD_FAILURE() << "waited"; });
}

}  // namespace
}  // namespace pw::sheafbinder
