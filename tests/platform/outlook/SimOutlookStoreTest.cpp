/*
 * Checks the simulated mail namespace that the test bed builds from a profile directory, where
 * stores and folders come from directories and items from .eml files parsed by ReadEml. SetUp
 * calls Start with default options, and tests that add files or change options call Start again
 * before looking, so the namespace reflects what is on disk then. Failures are checked through
 * RaisedBy, which gives the error number of the throwing call as one of the sim::olerr codes.
 * Lookups hand back the same Folder and Item objects each time, so several tests compare shared
 * pointers directly.
 */
#include <fstream>

#include "platform/outlook/sim/EmlReader.h"
#include "platform/outlook/sim/SimErrors.h"
#include "tests/support/CaseName.h"
#include "tests/support/SimOutlookBed.h"

namespace pw::outlook {
namespace {

// Walks the collection by index from 1 through Count, because its Item(int) counts from one;
// Item(0) raises, as a test below shows.
std::vector<std::string> Names(const std::shared_ptr<Folders>& folders) {
    std::vector<std::string> names;
    for (int i = 1; i <= folders->Count(); ++i) names.push_back(folders->Item(i)->Name());
    return names;
}

// Each test gets a namespace started with default options; tests needing other contents or options
// restart it themselves.
class SimOutlookStoreTest : public SimOutlookBed {
protected:
    void SetUp() override { Start(); }

    // Reaches the Inbox by name through the first mailbox store rather than through
    // GetDefaultFolder, so tests of default folders can compare against an independent lookup.
    std::shared_ptr<Folder> Inbox() { return ns->Folders()->Item("Mailbox - Anna Berg")->Folders()->Item("Inbox"); }
};

// Names compare without regard to case: a plain byte compare would put 'O' (0x4F) before 'i'
// (0x69), but ignoring case 'i' comes before 'o'.
TEST_F(SimOutlookStoreTest, StoresAndFoldersComeInNameOrderIgnoringCase) {
    EXPECT_EQ(Names(ns->Folders()),
              (std::vector<std::string>{"Mailbox - Anna Berg", "Mailbox - Carl Dane", "Public Folders"}));
    // "invoices" sorts before "Orders" although its first letter is lower case.
    EXPECT_EQ(Names(Inbox()->Folders()), (std::vector<std::string>{"invoices", "Orders"}));
}

// A missing name and an empty name both give NotFound, while a bad index gives IndexOutOfBounds:
// with three stores, 0 and 4 (Count plus one) are just outside the valid range 1 to 3.
TEST_F(SimOutlookStoreTest, FoldersByNameIgnoreCaseAndRaiseWhenMissing) {
    EXPECT_EQ(ns->Folders()->Item("public folders")->Name(), "Public Folders");
    EXPECT_EQ(RaisedBy([&] { ns->Folders()->Item("Archive"); }).number(), sim::olerr::NotFound);
    EXPECT_EQ(RaisedBy([&] { Inbox()->Folders()->Item(""); }).number(), sim::olerr::NotFound);
    EXPECT_EQ(RaisedBy([&] { ns->Folders()->Item(0); }).number(), sim::olerr::IndexOutOfBounds);
    EXPECT_EQ(RaisedBy([&] { ns->Folders()->Item(4); }).number(), sim::olerr::IndexOutOfBounds);
}

// FolderPath is two backslashes, the store name, then each folder below joined by one backslash;
// the store is the top of the Parent chain, so its Parent is null.
TEST_F(SimOutlookStoreTest, ParentsLeadUpToTheStoreAndFolderPathNamesThem) {
    auto orders = Inbox()->Folders()->Item("Orders");
    // In the C++ literal "\\\\" is two backslash characters, so the path reads as two backslashes,
    // the store name, Inbox and Orders.
    EXPECT_EQ(orders->FolderPath(), "\\\\Mailbox - Anna Berg\\Inbox\\Orders");
    auto inbox = orders->Parent();
    ASSERT_TRUE(inbox);
    EXPECT_EQ(inbox->Name(), "Inbox");
    auto store = inbox->Parent();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->Name(), "Mailbox - Anna Berg");
    EXPECT_EQ(store->FolderPath(), "\\\\Mailbox - Anna Berg");
    EXPECT_EQ(store->Parent(), nullptr);
}

// The Inbox holds two mails; item 1 is multipart/alternative, and the expected Subject and To are
// decoded UTF-8 text, with To joining display names by "; ".
TEST_F(SimOutlookStoreTest, MultipartAlternativeMailGivesItsDecodedSubjectRecipientsAndPlainBody) {
    auto items = Inbox()->Items();
    ASSERT_EQ(items->Count(), 2);
    auto mail = std::dynamic_pointer_cast<MailItem>(items->Item(1));
    ASSERT_TRUE(mail);
    EXPECT_EQ(mail->MessageClass(), "IPM.Note");
    EXPECT_EQ(mail->Subject(), "Quartalszahlen für Q3 – Entwurf");
    EXPECT_EQ(mail->To(), "Anna Berg; Jörg Müller");
    // Of the alternatives, the plain-text part becomes Body, with CRLF line ends.
    EXPECT_EQ(mail->Body(),
              "Hallo Anna,\r\n\r\nanbei die Zahlen für Q3 – bitte bis Freitag prüfen. Die Tabelle liegt auf dem "
              "Laufwerk.\r\n\r\nGrüße\r\nCarl\r\n");
    // The alternative parts count as body, not as attachments.
    EXPECT_EQ(mail->Attachments()->Count(), 0);
    // The same object every time, so changes made through one reference are seen through another.
    EXPECT_EQ(items->Item(1), Inbox()->Items()->Item(1));
}

// Item 2 is 8-bit Latin-1 text with bare LF line ends; Subject, To and Body come out as UTF-8.
TEST_F(SimOutlookStoreTest, EightBitLatin1MailWithLfLineEndsComesOutAsUtf8WithCrLf) {
    auto mail = std::dynamic_pointer_cast<MailItem>(Inbox()->Items()->Item(2));
    ASSERT_TRUE(mail);
    // Unfolding a header takes out the line break only, not the blanks around it.
    EXPECT_EQ(mail->Subject(), "Lunch on Friday?  Table for four at noon");
    EXPECT_EQ(mail->To(), "anna.berg@example.org");
    // Each one-byte Latin-1 letter here is expected as its two-byte UTF-8 form, and each bare LF
    // as CRLF.
    EXPECT_EQ(mail->Body(), "Hi Anna,\r\n\r\nshall we try the new café on Friday? I booked a table.\r\n\r\nGrüße, Jo\r\n");
}

// Reads the file straight through ReadEml to see the decoded attachment bytes, then checks that
// the MailItem for the same file reports the same count.
TEST_F(SimOutlookStoreTest, AttachmentsAreDecodedWithTheirNames) {
    const auto file = StoreDir("Mailbox - Anna Berg") / "Inbox" / "Orders" / "2023-11-05 Order 4711.eml";
    const auto content = sim::ReadEml(file);
    EXPECT_EQ(content.body, "Your order 4711 is confirmed. The invoice is attached.\r\n");
    ASSERT_EQ(content.attachments.size(), 2u);
    EXPECT_EQ(content.attachments[0].fileName, "Order 4711.pdf");
    EXPECT_EQ(content.attachments[0].contentType, "application/pdf");
    // The expected bytes include a NUL and bytes above 0x7F, so decoding must not stop at a zero
    // or change high bytes.
    static const char kPdf[] =
        "%PDF-1.4\r\n%\xe2\xe3\xcf\xd3\r\n1 0 obj\n<< /Type /Catalog >>\nendobj\n\x00\x01\x02\xff\xfe\r\n%%EOF\n";
    // sizeof kPdf - 1 drops only the terminator the literal adds and keeps the embedded NUL;
    // building the string from the pointer alone would stop at that NUL.
    EXPECT_EQ(content.attachments[0].bytes, std::string(kPdf, sizeof kPdf - 1));
    // The attachment's file name comes back as UTF-8 text, non-ASCII letter included.
    EXPECT_EQ(content.attachments[1].fileName, "Lieferschein_März.txt");
    EXPECT_EQ(content.attachments[1].bytes, "Lieferschein für März\nPosition 1: 12 Stück\n");

    auto mail = std::dynamic_pointer_cast<MailItem>(Inbox()->Folders()->Item("Orders")->Items()->Item(1));
    ASSERT_TRUE(mail);
    EXPECT_EQ(mail->Attachments()->Count(), 2);
}

// The calendar's only item carries a header naming its kind, so it becomes an appointment: its
// MessageClass is IPM.Appointment and the cast to MailItem fails.
TEST_F(SimOutlookStoreTest, TheItemKindHeaderMakesAnItemOfThatKind) {
    auto calendar = ns->GetDefaultFolder(olFolderCalendar);
    ASSERT_EQ(calendar->Items()->Count(), 1);
    auto item = calendar->Items()->Item(1);
    EXPECT_EQ(item->MessageClass(), "IPM.Appointment");
    EXPECT_EQ(item->Subject(), "Team meeting");
    EXPECT_EQ(std::dynamic_pointer_cast<MailItem>(item), nullptr);
}

// With two items the valid indices are 1 and 2, so 0 and 3 both raise IndexOutOfBounds.
TEST_F(SimOutlookStoreTest, ItemsCountFromOne) {
    auto items = Inbox()->Items();
    EXPECT_EQ(RaisedBy([&] { items->Item(0); }).number(), sim::olerr::IndexOutOfBounds);
    EXPECT_EQ(RaisedBy([&] { items->Item(3); }).number(), sim::olerr::IndexOutOfBounds);
}

// The empty file is counted as soon as it exists, and parsing fails only when Item(1) reads it,
// raising OperationFailed rather than breaking Count.
TEST_F(SimOutlookStoreTest, AnUnreadableItemRaisesOnlyWhenItIsRead) {
    const auto folder = StoreDir("Public Folders") / "Announcements";
    std::ofstream(folder / "broken.eml").close();  // empty: no message at all
    // Restarts so the namespace picks up the file written after SetUp.
    Start();
    auto items = ns->Folders()->Item("Public Folders")->Folders()->Item("Announcements")->Items();
    ASSERT_EQ(items->Count(), 1);
    EXPECT_EQ(RaisedBy([&] { items->Item(1); }).number(), sim::olerr::OperationFailed);
}

// The name labels the case through PrintTo and CaseName; lead holds the bytes written ahead of the
// headers.
struct LeadCase {
    std::string name;
    std::string lead;  // before the first header
};

void PrintTo(const LeadCase& c, std::ostream* os) { *os << c.name; }

class LeadingBlankLinesTest : public SimOutlookStoreTest, public testing::WithParamInterface<LeadCase> {};

// Skipping applies only before the headers: the blank line after Date ends them, and the body
// keeps its two leading spaces.
TEST_P(LeadingBlankLinesTest, BlankLinesBeforeTheHeadersAreSkipped) {
    const auto file = profile.path() / "lead.eml";
    // Binary mode writes the CRLF and bare LF bytes exactly as given.
    std::ofstream(file, std::ios::binary) << GetParam().lead
                                          << "From: Jonas Lind <jonas.lind@example.net>\r\n"
                                             "Subject: After a blank line\r\nDate: Tue, 7 Nov 2023 16:42:05 +0100\r\n"
                                             "\r\n  Indented first line of the body.\r\n";
    const auto content = sim::ReadEml(file);
    EXPECT_EQ(content.subject, "After a blank line");
    EXPECT_EQ(content.fromName, "Jonas Lind");
    EXPECT_EQ(content.body, "  Indented first line of the body.\r\n");
}

// Leads: one CRLF, spaces then CRLF, and a mix of blanks, tabs, bare LF and CRLF over three lines.
INSTANTIATE_TEST_SUITE_P(Leads, LeadingBlankLinesTest,
                         testing::Values(LeadCase{"EmptyLine", "\r\n"}, LeadCase{"LineOfSpaces", "   \r\n"},
                                         LeadCase{"SeveralWithTabsAndBareLf", " \t\n\r\n\t\r\n"}),
                         ::pw::test::CaseName());

// Once the blank lines are skipped nothing is left, so ReadEml raises OperationFailed, as it does
// for an empty file.
TEST_F(SimOutlookStoreTest, AFileOfBlankLinesHoldsNoMessage) {
    const auto file = profile.path() / "blank.eml";
    std::ofstream(file, std::ios::binary) << "\r\n  \r\n\t\n";
    EXPECT_EQ(RaisedBy([&] { sim::ReadEml(file); }).number(), sim::olerr::OperationFailed);
}

// Default folders come from the first store in name order, and the Inbox found this way is the
// same object as the one reached by name; a folder number the method does not accept raises
// InvalidArgument rather than NotFound.
TEST_F(SimOutlookStoreTest, DefaultFoldersAreThoseOfTheFirstStore) {
    EXPECT_EQ(ns->GetDefaultFolder(olFolderInbox)->FolderPath(), "\\\\Mailbox - Anna Berg\\Inbox");
    EXPECT_EQ(ns->GetDefaultFolder(olFolderCalendar)->FolderPath(), "\\\\Mailbox - Anna Berg\\Calendar");
    EXPECT_EQ(ns->GetDefaultFolder(olFolderInbox), Inbox());
    EXPECT_EQ(RaisedBy([&] { ns->GetDefaultFolder(99); }).number(), sim::olerr::InvalidArgument);
}

// GetDefaultFolder creates the missing folder's directory on disk, and the new folder then sorts
// among its siblings, between Calendar and Inbox.
TEST_F(SimOutlookStoreTest, AMissingDefaultFolderIsCreatedInTheStore) {
    EXPECT_FALSE(std::filesystem::exists(StoreDir("Mailbox - Anna Berg") / "Drafts"));
    auto drafts = ns->GetDefaultFolder(olFolderDrafts);
    EXPECT_EQ(drafts->FolderPath(), "\\\\Mailbox - Anna Berg\\Drafts");
    EXPECT_TRUE(std::filesystem::is_directory(StoreDir("Mailbox - Anna Berg") / "Drafts"));
    EXPECT_EQ(Names(ns->Folders()->Item(1)->Folders()), (std::vector<std::string>{"Calendar", "Drafts", "Inbox"}));
}

// defaultStore chooses the store by name; a name with no store starts without error and raises
// NotFound only when a default folder is asked for.
TEST_F(SimOutlookStoreTest, TheDefaultStoreCanBeConfigured) {
    SimOutlookOptions options;
    options.defaultStore = "Mailbox - Carl Dane";
    Start(options);
    EXPECT_EQ(ns->GetDefaultFolder(olFolderInbox)->FolderPath(), "\\\\Mailbox - Carl Dane\\Inbox");
    options.defaultStore = "Nobody";
    Start(options);
    EXPECT_EQ(RaisedBy([&] { ns->GetDefaultFolder(olFolderInbox); }).number(), sim::olerr::NotFound);
}

// With no Stores directory Start still succeeds, giving an empty Folders collection, and asking
// for a default folder raises NotFound.
TEST_F(SimOutlookStoreTest, AProfileWithoutStoresHasNoFoldersAndNoDefaultFolder) {
    std::filesystem::remove_all(profile.path() / "Stores");
    Start();
    EXPECT_EQ(ns->Folders()->Count(), 0);
    EXPECT_EQ(RaisedBy([&] { ns->GetDefaultFolder(olFolderInbox); }).number(), sim::olerr::NotFound);
}

// PickFolder sends the responder one request listing every folder path, each folder ahead of its
// subfolders and siblings in case-insensitive name order, then turns the chosen path back into the
// same Folder object.
TEST_F(SimOutlookStoreTest, PickFolderOffersEveryFolderAndGivesThePickedOne) {
    responder.pickOutlookFolder("\\\\Mailbox - Anna Berg\\Inbox\\Orders");
    auto picked = ns->PickFolder();
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked, Inbox()->Folders()->Item("Orders"));
    ASSERT_EQ(responder.pickRequests.size(), 1u);
    EXPECT_EQ(responder.pickRequests[0].folderPaths,
              (std::vector<std::string>{"\\\\Mailbox - Anna Berg", "\\\\Mailbox - Anna Berg\\Calendar",
                                        "\\\\Mailbox - Anna Berg\\Inbox", "\\\\Mailbox - Anna Berg\\Inbox\\invoices",
                                        "\\\\Mailbox - Anna Berg\\Inbox\\Orders", "\\\\Mailbox - Carl Dane",
                                        "\\\\Mailbox - Carl Dane\\Inbox", "\\\\Public Folders",
                                        "\\\\Public Folders\\Announcements"}));
}

// A cancelled pick (nullopt) gives a null folder, while a chosen path that names no folder raises
// NotFound.
TEST_F(SimOutlookStoreTest, PickFolderGivesNothingOnCancel) {
    responder.pickOutlookFolder(std::nullopt);
    EXPECT_EQ(ns->PickFolder(), nullptr);
    responder.pickOutlookFolder("\\\\Mailbox - Anna Berg\\Gone");
    EXPECT_EQ(RaisedBy([&] { ns->PickFolder(); }).number(), sim::olerr::NotFound);
}

// The recipient name is matched against the stores ignoring case, either as the user's name after
// the mailbox prefix or as the full store name; a name with no store raises NotFound.
TEST_F(SimOutlookStoreTest, ASharedDefaultFolderIsTheInboxOfThatUsersMailbox) {
    auto carl = ns->CreateRecipient("Carl Dane");
    EXPECT_EQ(carl->Name(), "Carl Dane");
    auto inbox = ns->GetSharedDefaultFolder(carl, olFolderInbox);
    EXPECT_EQ(inbox->FolderPath(), "\\\\Mailbox - Carl Dane\\Inbox");
    EXPECT_EQ(inbox->Items()->Item(1)->Subject(), "Ticket 12 closed");
    // A store named after the user alone serves as well.
    EXPECT_EQ(ns->GetSharedDefaultFolder(ns->CreateRecipient("mailbox - carl dane"), olFolderInbox), inbox);
    EXPECT_EQ(RaisedBy([&] { ns->GetSharedDefaultFolder(ns->CreateRecipient("Nobody"), olFolderInbox); }).number(),
              sim::olerr::NotFound);
}

}  // namespace
}  // namespace pw::outlook
