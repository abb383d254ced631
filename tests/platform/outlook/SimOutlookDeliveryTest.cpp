#include <fstream>
#include <iterator>

#include "platform/outlook/sim/SimErrors.h"
#include "tests/support/SimOutlookBed.h"

namespace pw::outlook {
namespace {

namespace fs = std::filesystem;

constexpr const char* kInboxPath = "\\\\Mailbox - Anna Berg\\Inbox";

// As a mail program sends it: an encoded subject, a plain and an HTML alternative.
std::string Mail(const std::string& encodedSubject) {
    return "From: Carl Dane <carl.dane@example.org>\r\n"
           "To: Anna Berg <anna.berg@example.org>\r\n"
           "Subject: " + encodedSubject + "\r\n"
           "Date: Mon, 6 Nov 2023 09:15:00 +0100\r\n"
           "Message-ID: <7f3a.4711@example.org>\r\n"
           "MIME-Version: 1.0\r\n"
           "Content-Type: multipart/alternative; boundary=\"b1\"\r\n"
           "\r\n"
           "--b1\r\n"
           "Content-Type: text/plain; charset=utf-8\r\n"
           "Content-Transfer-Encoding: quoted-printable\r\n"
           "\r\n"
           "Die Bestellung ist unterwegs. Gr=C3=BC=C3=9Fe\r\n"
           "--b1\r\n"
           "Content-Type: text/html; charset=utf-8\r\n"
           "\r\n"
           "<html><body><p>Die Bestellung ist unterwegs.</p></body></html>\r\n"
           "--b1--\r\n";
}
const std::string kShipped = Mail("=?UTF-8?Q?Lieferung_f=C3=BCr_4711?=");

std::string FileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::string> FileNames(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class SimOutlookDeliveryTest : public SimOutlookBed {
protected:
    void SetUp() override { Start(); }

    std::shared_ptr<Folder> Inbox() { return ns->Folders()->Item("Mailbox - Anna Berg")->Folders()->Item("Inbox"); }
    fs::path InboxDir() const { return StoreDir("Mailbox - Anna Berg") / "Inbox"; }
};

TEST_F(SimOutlookDeliveryTest, DeliveredMailIsStoredAsItCameAndRaisesItemAddOnItsFolder) {
    auto items = Inbox()->Items();
    const int before = items->Count();
    std::vector<std::shared_ptr<Item>> added;
    auto sink = items->ItemAdd().subscribe([&](const std::shared_ptr<Item>& item) { added.push_back(item); });

    auto item = sim->Deliver(kInboxPath, kShipped);

    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added.front(), item);
    EXPECT_EQ(item->Subject(), "Lieferung für 4711");
    EXPECT_EQ(item->Parent()->FolderPath(), kInboxPath);
    ASSERT_EQ(items->Count(), before + 1);
    EXPECT_EQ(items->Item(before + 1), item);
    EXPECT_EQ(FileText(InboxDir() / "Lieferung für 4711.eml"), kShipped);
}

TEST_F(SimOutlookDeliveryTest, EveryItemsObjectOfTheFolderRaisesTheSameEventUntilTheSinkUnhooks) {
    int seen = 0;
    auto sink = Inbox()->Items()->ItemAdd().subscribe([&](const std::shared_ptr<Item>&) { ++seen; });
    // The Items object the sink hooked is gone; a fresh one of the same folder brings the mail in.
    sim->Deliver("\\\\mailbox - anna berg\\INBOX", kShipped);
    EXPECT_EQ(seen, 1);
    int ordersSeen = 0;
    auto orders = Inbox()->Folders()->Item("Orders")->Items()->ItemAdd().subscribe(
        [&](const std::shared_ptr<Item>&) { ++ordersSeen; });
    sink.reset();
    sim->Deliver(kInboxPath, kShipped);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(ordersSeen, 0);
}

TEST_F(SimOutlookDeliveryTest, AMailOfTheSameSubjectGetsANumberAndReplacesNothing) {
    sim->Deliver(kInboxPath, kShipped);
    const std::string second = Mail("=?UTF-8?Q?Lieferung_f=C3=BCr_4711?=") + "\r\n";
    sim->Deliver(kInboxPath, second);
    EXPECT_EQ(FileText(InboxDir() / "Lieferung für 4711.eml"), kShipped);
    EXPECT_EQ(FileText(InboxDir() / "Lieferung für 4711 (2).eml"), second);
}

TEST_F(SimOutlookDeliveryTest, DeliveredMailIsThereWhenOutlookStartsAgain) {
    sim->Deliver(kInboxPath, kShipped);
    const int count = Inbox()->Items()->Count();
    Start();
    auto items = Inbox()->Items();
    ASSERT_EQ(items->Count(), count);
    bool found = false;
    for (int i = 1; i <= count; ++i) found = found || items->Item(i)->Subject() == "Lieferung für 4711";
    EXPECT_TRUE(found);
}

TEST_F(SimOutlookDeliveryTest, AnUnknownFolderOrBytesThatAreNoMessageRaiseAndLeaveNoFile) {
    const auto before = FileNames(InboxDir());
    EXPECT_EQ(RaisedBy([&] { sim->Deliver("\\\\Mailbox - Anna Berg\\Archive", kShipped); }).number(),
              sim::olerr::NotFound);
    EXPECT_EQ(RaisedBy([&] { sim->Deliver("Mailbox - Anna Berg\\Inbox", kShipped); }).number(), sim::olerr::NotFound);
    int seen = 0;
    auto sink = Inbox()->Items()->ItemAdd().subscribe([&](const std::shared_ptr<Item>&) { ++seen; });
    RaisedBy([&] { sim->Deliver(kInboxPath, ""); });
    EXPECT_EQ(seen, 0);
    EXPECT_EQ(FileNames(InboxDir()), before);
}

TEST_F(SimOutlookDeliveryTest, MailDeliveredLaterArrivesAtTheNextTurnOfTheMessageLoop) {
    std::vector<std::string> arrived;
    auto sink = Inbox()->Items()->ItemAdd().subscribe([&](const std::shared_ptr<Item>& item) {
        arrived.push_back(item->Subject());
        // A handler that yields: what was posted meanwhile waits for a later turn, not this one.
        if (arrived.size() == 1) sim->DeliverLater(kInboxPath, Mail("Second"));
        sim->DoEvents();
    });
    sim->DeliverLater(kInboxPath, Mail("First"));
    EXPECT_TRUE(arrived.empty());
    forms.DoEvents();
    EXPECT_EQ(arrived, (std::vector<std::string>{"First", "Second"}));
}

TEST_F(SimOutlookDeliveryTest, PostedMessagesRunInOrderOncePerTurn) {
    std::vector<int> ran;
    sim->Post([&] { ran.push_back(1); });
    sim->Post([&] {
        ran.push_back(2);
        sim->Post([&] { ran.push_back(3); });
    });
    sim->DoEvents();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    sim->DoEvents();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST_F(SimOutlookDeliveryTest, ASinkMayOutliveOutlook) {
    auto sink = Inbox()->Items()->ItemAdd().subscribe([](const std::shared_ptr<Item>&) {});
    sim.reset();
    app.reset();
    ns.reset();
    forms.DoEvents();
    sink.reset();
}

}  // namespace
}  // namespace pw::outlook
