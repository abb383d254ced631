#include <gtest/gtest.h>
#include <unistd.h>

#include "shared/SinglePdfQueue.h"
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

TEST_F(LockTokenWaitTest, AMergeHoldingAQueueTurnWaitsWhileTheTokenStandsInAnyLetterCase) {
    const fs::path token = dir.path() / "INBOX.PDF_LockToken";
    test::WriteAll(token, "lock");
    int pauses = 0;
    WaitForLockToken(target, [] { return true; }, [&] {
        if (++pauses == 3) fs::remove(token);
    });
    EXPECT_EQ(pauses, 3);
}

TEST_F(LockTokenWaitTest, WithoutATokenTheMergerGoesOnAtOnce) {
    test::WriteAll(dir.path() / "Inbox_LockToken", "lock");  // the token of another file
    WaitForLockToken(target, [] { return true; }, [] { ADD_FAILURE() << "waited"; });
}

TEST_F(LockTokenWaitTest, AHandAppendNeverWaitsForAStaleToken) {
    test::WriteAll(dir.path() / "Inbox.pdf_LockToken", "lock");
    WaitForLockToken(target, [] { return false; }, [] { ADD_FAILURE() << "waited"; });
}

TEST_F(LockTokenWaitTest, TheWaitEndsWhenTheRunGivesUpItsTurn) {
    test::WriteAll(dir.path() / "Inbox.pdf_LockToken", "lock");
    int looks = 0;
    WaitForLockToken(target, [&] { return ++looks < 3; }, [] {});
    EXPECT_EQ(looks, 3);
}

// The queue answers for the process that claimed a ticket, and for no other.
TEST_F(LockTokenWaitTest, ATurnIsHeldByTheProcessThatClaimedTheTicketForThatPdf) {
    const fs::path temporaryFolder = dir.path() / "private";
    const auto queue = SinglePdfQueue::InFolder(temporaryFolder);
    const std::string job = (temporaryFolder / "12345.xml").string();
    queue.Enqueue(target.string(), job);
    EXPECT_FALSE(queue.ClaimedBy(target.string(), ::getpid()));
    ASSERT_TRUE(queue.Claim(job));

    EXPECT_TRUE(queue.ClaimedBy((dir.path() / "INBOX.PDF").string(), ::getpid()));
    EXPECT_FALSE(queue.ClaimedBy((dir.path() / "Other.pdf").string(), ::getpid()));
    EXPECT_FALSE(queue.ClaimedBy(target.string(), ::getppid()));
    // Asked from this process, whose own parent claimed nothing.
    EXPECT_FALSE(ParentHoldsQueueTurn(temporaryFolder.string(), target));
    EXPECT_FALSE(ParentHoldsQueueTurn("", target));
}

}  // namespace
}  // namespace pw::sheafbinder
