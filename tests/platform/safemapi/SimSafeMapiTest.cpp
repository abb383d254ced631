#include <glib.h>

#include <fstream>
#include <string>

#include "platform/outlook/sim/SimErrors.h"
#include "platform/safemapi/SafeMapi.h"
#include "platform/safemapi/SimSafeMapi.h"
#include "tests/support/SimOutlookBed.h"
#include "tests/support/ItemStore.h"
#include "tests/support/TestPdfs.h"

namespace pw::safemapi {
namespace {

namespace fs = std::filesystem;
using outlook::RaisedBy;

class SimSafeMapiTest : public outlook::SimOutlookBed {
protected:
    static constexpr const char* kInbox = "Mailbox - Anna Berg/Inbox";

    SimSafeMapiTest() { RegisterSimSafeMapi(library); }

    std::shared_ptr<SafeItem> Wrap(const std::shared_ptr<outlook::Item>& item) {
        auto safe = std::dynamic_pointer_cast<SafeItem>(library.CreateObject("QLXLib.QLXMailItem"));
        EXPECT_TRUE(safe);
        safe->SetItem(item);
        return safe;
    }

    com::Activation library;
};

TEST_F(SimSafeMapiTest, AttachmentsCarryTheirContentIdHiddenFlagNameAndBytes) {
    test::PutFixtureItem(profile.path(), kInbox, "Chart for Q3.eml");
    Start();
    auto item = test::FindItem(*app, kInbox, "Chart for Q3");
    auto safe = Wrap(item);
    EXPECT_EQ(safe->Item(), item);
    auto attachments = safe->Attachments();
    ASSERT_EQ(attachments->Count(), 2);

    auto picture = attachments->Item(1);
    EXPECT_EQ(picture->FileName(), "image001.png");
    EXPECT_EQ(picture->Fields(PR_ATTACH_CONTENT_ID), FieldValue(std::string("image001.png@01DA0D7A.5E2C1B40")));
    EXPECT_EQ(picture->Fields(PR_ATTACHMENT_HIDDEN), FieldValue(true));

    auto pdf = attachments->Item(2);
    EXPECT_EQ(pdf->FileName(), "Figures Q3.pdf");
    EXPECT_EQ(pdf->Fields(PR_ATTACH_CONTENT_ID), FieldValue());
    EXPECT_EQ(pdf->Fields(PR_ATTACHMENT_HIDDEN), FieldValue());
    EXPECT_EQ(pdf->Fields(0x0037001E), FieldValue());
    const fs::path target = profile.path() / "Figures.pdf";
    std::ofstream(target) << "older and longer content" << std::string(4096, '.');
    pdf->SaveAsFile(target.string());
    // The attachment whole, and nothing of what the file held before.
    const std::string saved = test::ReadBytes(target);
    EXPECT_TRUE(saved.starts_with("%PDF-1.4\n")) << saved;
    EXPECT_TRUE(saved.ends_with("%%EOF\n")) << saved;
    EXPECT_EQ(test::PageCount(target), 1u);

    EXPECT_EQ(RaisedBy([&] { attachments->Item(3); }).number(), outlook::sim::olerr::IndexOutOfBounds);
    // A file the system refuses is told as the file error, with the file.
    const fs::path nowhere = profile.path() / "no" / "x.pdf";
    const Err refused = RaisedBy([&] { pdf->SaveAsFile(nowhere.string()); });
    EXPECT_EQ(refused.number(), errnum::FileNotFound);
    EXPECT_EQ(refused.description(), "File not found (" + nowhere.string() + ": No such file or directory)");
}

TEST_F(SimSafeMapiTest, TheSenderHasNameAddressAndSmtpAddress) {
    test::PutItem(profile.path(), kInbox, "ex.eml",
                  "From: Exchange User </O=ORG/OU=SITE/CN=RECIPIENTS/CN=USER>\nSubject: Internal\n\nx\n");
    test::PutItem(profile.path(), kInbox, "none.eml", "Subject: Nobody\n\nx\n");
    Start();
    auto sender = Wrap(test::FindItem(*app, "Mailbox - Anna Berg/Inbox/Orders", "Order 4711 confirmed"))->Sender();
    ASSERT_TRUE(sender);
    EXPECT_EQ(sender->Name(), "Orders");
    EXPECT_EQ(sender->Address(), "orders@supplier.example");
    EXPECT_EQ(sender->SmtpAddress(), "orders@supplier.example");
    EXPECT_EQ(sender->Type(), "SMTP");

    // An address of another type than SMTP has no SMTP address.
    auto exchange = Wrap(test::FindItem(*app, kInbox, "Internal"))->Sender();
    ASSERT_TRUE(exchange);
    EXPECT_EQ(exchange->Name(), "Exchange User");
    EXPECT_EQ(exchange->Address(), "/O=ORG/OU=SITE/CN=RECIPIENTS/CN=USER");
    EXPECT_EQ(exchange->SmtpAddress(), "");
    EXPECT_EQ(exchange->Type(), "EX");

    EXPECT_EQ(Wrap(test::FindItem(*app, kInbox, "Nobody"))->Sender(), nullptr);
}

TEST_F(SimSafeMapiTest, TheAddressBookGivesThePickedEntriesOrNoneWhenCancelled) {
    com::Activation withBook;
    RegisterSimSafeMapi(withBook, &forms);
    auto utils = std::dynamic_pointer_cast<MAPIUtils>(withBook.CreateObject("QLXLib.QLXMAPIUtils"));
    ASSERT_TRUE(utils);
    forms::AddressBookRequest request;
    request.title = "Select a mailbox";
    responder.pickAddresses({{"Carl Dane", "EX", "/o=Example/cn=Recipients/cn=cdane", "carl.dane@example.org"}});
    const auto picked = utils->AddressBook(request);
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0]->Name(), "Carl Dane");
    EXPECT_EQ(picked[0]->Type(), "EX");
    EXPECT_EQ(picked[0]->SmtpAddress(), "carl.dane@example.org");
    ASSERT_EQ(responder.addressBookRequests.size(), 1u);
    EXPECT_EQ(responder.addressBookRequests[0].title, "Select a mailbox");
    EXPECT_TRUE(utils->AddressBook(request).empty());
    // Without a user to ask, the book is cancelled.
    auto alone = std::dynamic_pointer_cast<MAPIUtils>(library.CreateObject("QLXLib.QLXMAPIUtils"));
    responder.pickAddresses({{"Carl Dane", "EX", "x", "y"}});
    EXPECT_TRUE(alone->AddressBook(request).empty());
}

TEST_F(SimSafeMapiTest, OnlyItemsOfThisOutlookCanBeWrapped) {
    struct Foreign final : outlook::Item {
        std::string MessageClass() const override { return "IPM.Note"; }
        std::string Subject() const override { return {}; }
        std::shared_ptr<outlook::Folder> Parent() const override { return nullptr; }
        std::shared_ptr<outlook::Attachments> Attachments() override { return nullptr; }
        std::chrono::sys_seconds ReceivedTime() const override { return outlook::kNoDate; }
        void SaveAs(const std::string&, int) override {}
    };
    auto safe = std::dynamic_pointer_cast<SafeItem>(library.CreateObject("QLXLib.QLXTaskItem"));
    EXPECT_EQ(RaisedBy([&] { safe->Attachments(); }).number(), errnum::ObjectNotSet);
    EXPECT_EQ(RaisedBy([&] { safe->SetItem(std::make_shared<Foreign>()); }).number(), -2147024809);
    EXPECT_EQ(RaisedBy([&] { safe->SetItem(nullptr); }).number(), errnum::ObjectNotSet);
}

TEST_F(SimSafeMapiTest, EveryClassOfTheLibraryIsRegisteredUntilItIsRemoved) {
    for (const char* progId : {"QLXLib.QLXMAPIUtils", "QLXLib.QLXMailItem", "QLXLib.QLXPostItem",
                               "QLXLib.QLXAppointmentItem", "QLXLib.QLXMeetingItem", "QLXLib.QLXTaskItem",
                               "QLXLib.QLXJournalItem", "QLXLib.QLXContactItem"})
        EXPECT_TRUE(library.CreateObject(progId)) << progId;
    EXPECT_TRUE(std::dynamic_pointer_cast<MAPIUtils>(library.CreateObject("QLXLib.QLXMAPIUtils")));
    UnregisterSimSafeMapi(library);
    EXPECT_EQ(RaisedBy([&] { library.CreateObject("QLXLib.QLXMailItem"); }).number(), errnum::CannotCreateObject);
    EXPECT_EQ(RaisedBy([&] { library.CreateObject("QLXLib.QLXMAPIUtils"); }).number(), errnum::CannotCreateObject);
}

}  // namespace
}  // namespace pw::safemapi
