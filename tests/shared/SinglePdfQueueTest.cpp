#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "platform/core/Err.h"
#include "shared/SinglePdfQueue.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScopedTempDir.h"

namespace pw {
namespace {

namespace fs = std::filesystem;
using test::ReadAll;
using test::WriteAll;
using testing::ElementsAre;

class SinglePdfQueueTest : public testing::Test {
protected:
    SinglePdfQueueTest() : queue(dir.path() / "SinglePdfQueue") {}

    // A key file, as the add-in leaves the item HTML or the job file for the executable.
    std::string Key(const std::string& name) {
        const std::string path = dir.file(name);
        WriteAll(path, "<DocumentProcess/>");
        return path;
    }

    test::ScopedTempDir dir;
    SinglePdfQueue queue;
    const std::string inbox = "/archive/Inbox.pdf";
};

TEST_F(SinglePdfQueueTest, TicketsQueueInTheOrderTheyAreAddedAndWaitForTheOnesAhead) {
    const auto first = queue.Enqueue(inbox, Key("1.htm"));
    const auto second = queue.Enqueue(inbox, Key("2.xml"));
    const auto third = queue.Enqueue(inbox, Key("3.xml"));
    EXPECT_LT(first.filename(), second.filename());
    EXPECT_LT(second.filename(), third.filename());
    EXPECT_FALSE(queue.AnyAhead(first));
    EXPECT_TRUE(queue.AnyAhead(third));
    SinglePdfQueue::Remove(first);
    EXPECT_TRUE(queue.AnyAhead(third));
    SinglePdfQueue::Remove(second);
    EXPECT_FALSE(queue.AnyAhead(third));
}

TEST_F(SinglePdfQueueTest, OnlyTicketsOfTheSamePdfWithoutRegardToLetterCaseAreAhead) {
    queue.Enqueue("/archive/Orders.pdf", Key("1.xml"));
    EXPECT_FALSE(queue.AnyAhead(queue.Enqueue(inbox, Key("2.xml"))));
    queue.Enqueue("/ARCHIVE/inbox.PDF", Key("3.xml"));
    EXPECT_TRUE(queue.AnyAhead(queue.Enqueue(inbox, Key("4.xml"))));
    EXPECT_TRUE(queue.UnderWay("/Archive/Inbox.pdf"));
    EXPECT_FALSE(queue.UnderWay("/archive/Other.pdf"));
}

TEST_F(SinglePdfQueueTest, AnUnclaimedTicketStandsWhileItsKeyFileExistsAndIsRemovedAfter) {
    const auto key = Key("1.xml");
    const auto ticket = queue.Enqueue(inbox, key);
    const auto mine = queue.Enqueue(inbox, Key("2.xml"));
    EXPECT_TRUE(queue.UnderWay(inbox));
    // The executable never started, or ended without claiming: nothing stands behind the ticket.
    fs::remove(key);
    EXPECT_FALSE(queue.AnyAhead(mine));
    EXPECT_FALSE(fs::exists(ticket));
}

TEST_F(SinglePdfQueueTest, AClaimedTicketStandsWhileItsProcessLivesEvenWithoutItsKeyFile) {
    const auto key = Key("1.htm");
    const auto ticket = queue.Enqueue(inbox, key);
    EXPECT_EQ(queue.Claim(key), ticket);
    // The executable deletes the HTML it converted and still holds its place.
    fs::remove(key);
    EXPECT_TRUE(queue.UnderWay(inbox));
    EXPECT_NE(ReadAll(ticket).find(std::to_string(::getpid())), std::string::npos);
}

TEST_F(SinglePdfQueueTest, ATicketOfAProcessThatEndedIsPassedOver) {
    const auto ticket = queue.Enqueue(inbox, dir.file("gone.htm"));
    // Claimed by a process of this id that started at another time: an ended one whose id came back.
    std::ofstream(ticket) << inbox << "\n" << dir.file("gone.htm") << "\n" << ::getpid() << " 1\n";
    const auto mine = queue.Enqueue(inbox, Key("2.xml"));
    EXPECT_FALSE(queue.AnyAhead(mine));
    EXPECT_FALSE(fs::exists(ticket));
}

TEST_F(SinglePdfQueueTest, AHandOverStandsWhileTheStartedProcessLivesAndGoesWhenItIsKilledBeforeItClaims) {
    const auto key = Key("1.htm");
    const auto ticket = queue.Enqueue(inbox, key);
    const auto mine = queue.Enqueue(inbox, Key("2.xml"));
    test::ChildProcess executable("sleep", {"30"});
    SinglePdfQueue::HandOver(ticket, executable.pid());
    EXPECT_THAT(queue.Ahead(mine), ElementsAre(key + " (process " + std::to_string(executable.pid()) + ")"));

    executable.Kill();
    executable.Wait();

    // Its page is still there, but nothing will ever convert it: the PDF is not held up by it.
    EXPECT_TRUE(fs::exists(key));
    EXPECT_FALSE(queue.AnyAhead(mine));
    EXPECT_FALSE(fs::exists(ticket));
}

TEST_F(SinglePdfQueueTest, ATicketWhoseQueuingProcessEndedBeforeItStartedAnythingIsPassedOver) {
    const auto key = Key("1.htm");
    const auto ticket = queue.Enqueue(inbox, key);
    // Queued by a process of this id that started at another time: an ended one whose id came back.
    std::ofstream(ticket) << inbox << "\n" << key << "\n\n" << ::getpid() << " 1\n";
    EXPECT_FALSE(queue.UnderWay(inbox));
    EXPECT_FALSE(fs::exists(ticket));
}

TEST_F(SinglePdfQueueTest, AHandOverComingAfterTheClaimLeavesTheClaimAsItIs) {
    const auto key = Key("1.htm");
    const auto ticket = queue.Enqueue(inbox, key);
    ASSERT_EQ(queue.Claim(key), ticket);
    const std::string claimed = ReadAll(ticket);
    test::ChildProcess other("sleep", {"30"});

    SinglePdfQueue::HandOver(ticket, other.pid());

    EXPECT_EQ(ReadAll(ticket), claimed);
    other.Kill();
    other.Wait();
    fs::remove(key);
    EXPECT_TRUE(queue.UnderWay(inbox));
}

TEST_F(SinglePdfQueueTest, AHandOverOfATicketGoneWithItsRunWritesNothing) {
    const auto ticket = queue.Enqueue(inbox, Key("1.htm"));
    SinglePdfQueue::Remove(ticket);
    SinglePdfQueue::HandOver(ticket, ::getpid());
    EXPECT_FALSE(fs::exists(ticket));
}

TEST_F(SinglePdfQueueTest, AKeyWithoutTicketClaimsNothing) {
    queue.Enqueue(inbox, Key("1.xml"));
    EXPECT_FALSE(queue.Claim(dir.file("other.xml")));
    EXPECT_FALSE(SinglePdfQueue(dir.path() / "missing").Claim(dir.file("1.xml")));
    EXPECT_FALSE(SinglePdfQueue(dir.path() / "missing").UnderWay(inbox));
}

TEST_F(SinglePdfQueueTest, ATicketCannotBeAddedWhereNoFolderCanBeMade) {
    WriteAll(dir.path() / "file", "");
    EXPECT_THROW(SinglePdfQueue(dir.path() / "file" / "queue").Enqueue(inbox, Key("1.xml")), Err);
}

}  // namespace
}  // namespace pw
