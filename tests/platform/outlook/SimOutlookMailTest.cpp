#include <fstream>
#include <iterator>

#include "platform/outlook/sim/EmlReader.h"
#include "platform/outlook/sim/EmlWriter.h"
#include "platform/outlook/sim/SimErrors.h"
#include "tests/support/SimOutlookBed.h"
#include "tests/support/CaseName.h"
#include "tests/support/EmlFile.h"

namespace pw::outlook {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

class SimOutlookMailTest : public SimOutlookBed {
protected:
    void SetUp() override { Start(); }

    std::shared_ptr<MailItem> NewMail() {
        auto mail = std::dynamic_pointer_cast<MailItem>(app->CreateItem(olMailItem));
        EXPECT_TRUE(mail);
        return mail;
    }
};

TEST_F(SimOutlookMailTest, ANewMailIsEmptyAndKeepsWhatIsSet) {
    auto mail = NewMail();
    EXPECT_EQ(mail->MessageClass(), "IPM.Note");
    EXPECT_EQ(mail->Subject(), "");
    EXPECT_EQ(mail->Attachments()->Count(), 0);
    mail->SetTo("error-reports@parchwise.example");
    mail->SetSubject("Exception (5.5.724) : Parchwise for Outlook");
    mail->SetBody("At Line: 0\r\n");
    EXPECT_EQ(mail->To(), "error-reports@parchwise.example");
    EXPECT_EQ(mail->Subject(), "Exception (5.5.724) : Parchwise for Outlook");
    EXPECT_EQ(mail->Body(), "At Line: 0\r\n");
}

TEST_F(SimOutlookMailTest, OnlyMailCanBeCreatedForNow) {
    EXPECT_EQ(RaisedBy([&] { app->CreateItem(1); }).number(), sim::olerr::InvalidArgument);
}

TEST_F(SimOutlookMailTest, AttachmentsKeepTheFileBytesAfterTheFileIsDeleted) {
    static const char kBytes[] = "%PDF-1.7\r\n\0\x01\xff binary \r\n\n end";
    const std::string bytes(kBytes, sizeof kBytes - 1);
    const fs::path source = profile.path() / "Report März.pdf";
    WriteBytes(source, bytes);

    auto mail = NewMail();
    mail->SetTo("Anna Berg <anna.berg@example.org>; carl.dane@example.com");
    mail->SetSubject("Exportierte Berichte – März");
    mail->SetBody("Line one\r\nLine two: äöü\r\n");
    mail->Attachments()->Add(source.string());
    EXPECT_EQ(mail->Attachments()->Count(), 1);
    fs::remove(source);
    mail->Display();

    ASSERT_EQ(sim->Displayed().size(), 1u);
    const fs::path shown = sim->Displayed()[0];
    EXPECT_EQ(shown.parent_path(), profile.path() / "Displayed");
    EXPECT_EQ(shown.filename(), "Exportierte Berichte – März.eml");
    const auto eml = test::ReadEmlFile(shown);
    EXPECT_EQ(eml.subject, "Exportierte Berichte – März");
    EXPECT_EQ(eml.to, "Anna Berg <anna.berg@example.org>, carl.dane@example.com");
    EXPECT_EQ(eml.textBody, "Line one\r\nLine two: äöü\r\n");
    EXPECT_EQ(eml.messageClass, "IPM.Note");
    ASSERT_EQ(eml.attachments.size(), 1u);
    EXPECT_EQ(eml.attachments[0].fileName, "Report März.pdf");
    EXPECT_EQ(eml.attachments[0].bytes, bytes);
}

// A document written into a folder made under a Latin-1 locale may carry its bytes in its name: the
// mail names the attachment in text that reads, as the name was meant.
TEST_F(SimOutlookMailTest, AnAttachmentWhoseFileNameIsNotUtf8IsNamedInText) {
    const fs::path source = profile.path() / "R\xe9sum\xe9 2024.pdf";
    WriteBytes(source, "%PDF-1.7");

    auto mail = NewMail();
    mail->Attachments()->Add(source.string());
    mail->Display();

    ASSERT_EQ(sim->Displayed().size(), 1u);
    const auto eml = test::ReadEmlFile(sim->Displayed()[0]);
    ASSERT_EQ(eml.attachments.size(), 1u);
    EXPECT_EQ(test::Quoted(eml.attachments[0].fileName), test::Quoted("Résumé 2024.pdf"));
    EXPECT_EQ(eml.attachments[0].bytes, "%PDF-1.7");
}

struct ToCase {
    const char* name;
    std::string set;
    std::string readBack;
};

void PrintTo(const ToCase& c, std::ostream* os) { *os << "set=" << test::Quoted(c.set) << " readBack=" << test::Quoted(c.readBack); }

class ToRoundTripTest : public SimOutlookMailTest, public testing::WithParamInterface<ToCase> {};

TEST_P(ToRoundTripTest, RecipientsSurviveWritingAndReading) {
    auto mail = NewMail();
    mail->SetTo(GetParam().set);
    mail->Display();
    ASSERT_EQ(sim->Displayed().size(), 1u);
    EXPECT_EQ(sim::ReadEml(sim->Displayed()[0]).to, GetParam().readBack);
}

INSTANTIATE_TEST_SUITE_P(
    Recipients, ToRoundTripTest,
    testing::Values(ToCase{"Address", "anna.berg@example.org", "anna.berg@example.org"},
                    ToCase{"NameAndAddressThenAddress", "Anna Berg <anna.berg@example.org>; carl.dane@example.com", "Anna Berg; carl.dane@example.com"},
                    ToCase{"QuotedNameWithComma", "\"Müller, Jörg\" <j@example.org>;", "Müller, Jörg"},
                    ToCase{"NameOnly", "Carl Dane", "Carl Dane"}, ToCase{"Empty", "", ""}),
                         ::pw::test::CaseName());

TEST_F(SimOutlookMailTest, AddingAMissingFileRaises) {
    auto mail = NewMail();
    EXPECT_EQ(RaisedBy([&] { mail->Attachments()->Add((profile.path() / "gone.pdf").string()); }).number(),
              -2147024894);
    EXPECT_EQ(RaisedBy([&] { mail->Attachments()->Add(profile.path().string()); }).number(), -2147024894);
    EXPECT_EQ(mail->Attachments()->Count(), 0);
}

TEST_F(SimOutlookMailTest, DisplayNeverOverwritesAFile) {
    fs::create_directories(profile.path() / "Displayed");
    WriteBytes(profile.path() / "Displayed" / "Hello.eml", "mine");
    auto mail = NewMail();
    mail->SetSubject("Hello");
    mail->Display();
    mail->Display();
    ASSERT_EQ(sim->Displayed().size(), 2u);
    EXPECT_EQ(sim->Displayed()[0].filename(), "Hello (2).eml");
    EXPECT_EQ(sim->Displayed()[1].filename(), "Hello (3).eml");
    EXPECT_EQ(ReadBytes(profile.path() / "Displayed" / "Hello.eml"), "mine");
}

struct StemCase {
    const char* name;
    std::string subject;
    std::string stem;
};

void PrintTo(const StemCase& c, std::ostream* os) { *os << "subject=" << test::Quoted(c.subject) << " stem=" << test::Quoted(c.stem); }

class FileStemTest : public testing::TestWithParam<StemCase> {};

TEST_P(FileStemTest, SubjectsBecomeSafeFileNames) { EXPECT_EQ(sim::FileStemFor(GetParam().subject), GetParam().stem); }

INSTANTIATE_TEST_SUITE_P(Subjects, FileStemTest,
                         testing::Values(StemCase{"Plain", "Order 4711", "Order 4711"}, StemCase{"EmptyIsUntitled", "", "Untitled"},
                                         StemCase{"DotsAndSpacesAreUntitled", "  ..  ", "Untitled"}, StemCase{"SeparatorsReplaced", "RE: a/b\\c?", "RE_ a_b_c_"},
                                         StemCase{"ParentFoldersReplaced", "../../etc/passwd", "_.._etc_passwd"},
                                         StemCase{"TabReplaced", "tab\there", "tab_here"},
                                         StemCase{"CutBeforeASplitLetter", std::string(99, 'x') + "ü", std::string(99, 'x')},
                                         StemCase{"Umlauts", "Größe", "Größe"}),
                         ::pw::test::CaseName());

TEST_F(SimOutlookMailTest, SaveWritesTheMailIntoDraftsCreatedWhenMissing) {
    auto mail = NewMail();
    mail->SetSubject("Draft one");
    mail->SetTo("anna.berg@example.org");
    mail->Save();

    const fs::path drafts = StoreDir("Mailbox - Anna Berg") / "Drafts";
    ASSERT_EQ(sim->Saved(), std::vector<fs::path>{drafts / "Draft one.eml"});
    EXPECT_EQ(test::ReadEmlFile(drafts / "Draft one.eml").subject, "Draft one");
    auto folder = ns->GetDefaultFolder(olFolderDrafts);
    ASSERT_EQ(folder->Items()->Count(), 1);
    EXPECT_EQ(folder->Items()->Item(1), mail);

    // Saving again replaces the mail's own file; it stays one item.
    mail->SetSubject("Draft one, revised");
    mail->Save();
    EXPECT_EQ(sim->Saved(), (std::vector<fs::path>{drafts / "Draft one.eml", drafts / "Draft one.eml"}));
    EXPECT_EQ(test::ReadEmlFile(drafts / "Draft one.eml").subject, "Draft one, revised");
    EXPECT_EQ(folder->Items()->Count(), 1);
    EXPECT_EQ(std::distance(fs::directory_iterator(drafts), fs::directory_iterator()), 1);

    // Another Outlook on the same profile finds the draft.
    Start();
    auto reloaded = ns->GetDefaultFolder(olFolderDrafts)->Items();
    ASSERT_EQ(reloaded->Count(), 1);
    EXPECT_EQ(reloaded->Item(1)->Subject(), "Draft one, revised");
}

TEST_F(SimOutlookMailTest, SavedAndDisplayedMailIsListedInOrder) {
    auto mail = NewMail();
    mail->Save();
    mail->Display();
    const auto written = sim->WrittenMails();
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0].kind, SimOutlook::Written::Saved);
    EXPECT_EQ(written[0].file.filename(), "Untitled.eml");
    EXPECT_EQ(written[1].kind, SimOutlook::Written::Displayed);
}

TEST_F(SimOutlookMailTest, AMailReadFromAStoreIsNotWrittenBack) {
    auto stored = std::dynamic_pointer_cast<MailItem>(ns->GetDefaultFolder(olFolderInbox)->Items()->Item(1));
    ASSERT_TRUE(stored);
    const fs::path file = StoreDir("Mailbox - Anna Berg") / "Inbox" / "2023-11-02 Quartalszahlen.eml";
    const std::string before = ReadBytes(file);
    stored->SetSubject("changed");
    EXPECT_EQ(RaisedBy([&] { stored->Save(); }).number(), sim::olerr::OperationFailed);
    EXPECT_EQ(RaisedBy([&] { stored->Display(); }).number(), sim::olerr::OperationFailed);
    EXPECT_EQ(ReadBytes(file), before);
    EXPECT_TRUE(sim->WrittenMails().empty());
}

TEST_F(SimOutlookMailTest, SavingWithoutAnyStoreRaises) {
    fs::remove_all(profile.path() / "Stores");
    Start();
    auto mail = NewMail();
    EXPECT_EQ(RaisedBy([&] { mail->Save(); }).number(), sim::olerr::NotFound);
    mail->Display();  // displaying needs no store
    EXPECT_EQ(sim->Displayed().size(), 1u);
}

TEST_F(SimOutlookMailTest, AMailOutlivingItsOutlookRaisesInsteadOfWriting) {
    auto mail = NewMail();
    sim.reset();
    app.reset();
    ns.reset();
    EXPECT_EQ(RaisedBy([&] { mail->Save(); }).number(), sim::olerr::OperationFailed);
}

}  // namespace
}  // namespace pw::outlook
