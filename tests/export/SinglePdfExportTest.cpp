#include <gtest/gtest.h>

#include "export/AutomaticExport.h"
#include "export/SinglePdfExport.h"
#include "platform/launcher/ArgumentText.h"
#include "shared/SinglePdfQueue.h"
#include "shared/SpacePlaceholder.h"
#include "tests/export/ExportBed.h"
#include "tests/support/CaseName.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/SpaceMarker.h"

namespace pw {
namespace {

namespace fs = std::filesystem;
using test::FilesIn;
using test::ReadAll;

constexpr const char* kInboxPath = "\\\\Mailbox - Anna Berg\\Inbox";

// The single-PDF mode of automatic export, the item handed over as monitoring hands it.
class SinglePdfExportTest : public test::ExportBed {
protected:
    SinglePdfExportTest() {
        fs::create_directories(Out());
        settings().objMonitoredFolders = std::make_shared<cMonitoredFolders>(so);
        StartOutlook();
    }

    fs::path Out() const { return temp.path() / "Single Out"; }

    void Monitor(const std::string& pdfName) {
        auto record = std::make_shared<cMonitoredFolder>();
        record->strFolderPath = kInboxPath;
        record->strDestinationFolder = Out().string();
        record->blnSinglePDF = 1;
        record->strSinglePDFName = pdfName;
        settings().objMonitoredFolders->dicList.Add(kInboxPath, record);
    }
    std::shared_ptr<outlook::Item> Arrive(const std::string& text) {
        auto item = sim->Deliver(kInboxPath, text);
        ProcessItemToDocument(so, item);
        return item;
    }
    std::shared_ptr<outlook::Item> Arrive() { return Arrive(test::ItemText("IPM.Note", "Order 4711")); }

    SinglePdfQueue Queue() const { return SinglePdfQueue(temp.path() / "SinglePdfQueue"); }
    std::set<std::string> Tickets() const {
        const fs::path queue = temp.path() / "SinglePdfQueue";
        return fs::exists(queue) ? FilesIn(queue) : std::set<std::string>{};
    }
};

TEST_F(SinglePdfExportTest, TheFirstItemWritesTheTokenAndIsConvertedIntoThePdf) {
    Monitor("Inbox");
    Draw({{20001, test::kHtmlNumber}});
    Arrive();
    EXPECT_EQ(ReadAll(Out() / "Inbox.pdf_LockToken"), "lock");
    EXPECT_EQ(Started(), std::vector<std::string>{test::EncodeSpaces(Temp("20001.htm")) + " " +
                                                  test::EncodeSpaces(Out() / "Inbox") + " 17 0 "});
    // Its place in the PDF's queue, held for the executable that converts it.
    EXPECT_EQ(Tickets().size(), 1u);
    EXPECT_EQ(Queue().Claim(Temp("20001.htm")).has_value(), true);
    EXPECT_FALSE(reported());
}

// The executable's start for the n-th item: its argument tokens.
std::vector<std::string> Tokens(const std::string& line) { return launcher::SplitArguments(line); }

TEST_F(SinglePdfExportTest, ALaterItemGoesAsAnAppendJobAndQueuesBehindTheFirst) {
    Monitor("Inbox");
    Arrive();
    Arrive(test::ItemText("IPM.Note", "Order 4712"));
    const auto lines = Started();
    ASSERT_EQ(lines.size(), 2u);
    const auto append = Tokens(lines[1]);
    ASSERT_EQ(append.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(append.begin() + 1, append.end()), (std::vector<std::string>{"0", "1", "-1"}));
    const std::string job = DecodeSpaces(append[0]);
    EXPECT_NE(ReadAll(job).find("<PDFFilePath>" + (Out() / "Inbox").string() + "</PDFFilePath>"), std::string::npos);
    // Behind the first conversion: the append's executable claims its place by the job file.
    const auto mine = Queue().Claim(job);
    ASSERT_TRUE(mine);
    EXPECT_TRUE(Queue().AnyAhead(*mine));
    EXPECT_EQ(ReadAll(Out() / "Inbox.pdf_LockToken"), "lock");
}

// The executable started on the first item was killed before it claimed its place: its page is
// still there, yet the next item for the PDF is not held behind it.
TEST_F(SinglePdfExportTest, APlaceGoesWithTheExecutableStartedOnItAndEndsWhenThatIsKilledUnclaimed) {
    RecordStarts();
    Monitor("Inbox");
    test::ChildProcess executable("sleep", {"30"});
    launcher->pids = {executable.pid()};
    Draw({{20001, test::kHtmlNumber}});
    Arrive();
    const std::string pdf = (Out() / "Inbox.pdf").string();
    ASSERT_EQ(Tickets().size(), 1u);
    EXPECT_NE(ReadAll(temp.path() / "SinglePdfQueue" / *Tickets().begin()).find(std::to_string(executable.pid()) + " "),
              std::string::npos);
    EXPECT_TRUE(Queue().UnderWay(pdf));

    executable.Kill();
    executable.Wait();
    Arrive(test::ItemText("IPM.Note", "Order 4712"));

    EXPECT_TRUE(fs::exists(Temp("20001.htm")));
    const auto lines = Started();
    ASSERT_EQ(lines.size(), 2u);
    const auto mine = Queue().Claim(DecodeSpaces(Tokens(lines[1])[0]));
    ASSERT_TRUE(mine);
    EXPECT_FALSE(Queue().AnyAhead(*mine));
    EXPECT_EQ(Tickets(), std::set<std::string>{mine->filename().string()});
}

TEST_F(SinglePdfExportTest, AnAppendWhoseExecutableDoesNotStartLeavesNoPlaceBehind) {
    Monitor("Inbox");
    Arrive();
    const auto first = Tickets();
    launcher->FailNext(Err(errnum::PermissionDenied, "Permission denied", "WScript.Shell"));
    Arrive(test::ItemText("IPM.Note", "Order 4712"));
    EXPECT_EQ(Tickets(), first);
    EXPECT_EQ(Started().size(), 1u);
}

TEST_F(SinglePdfExportTest, APdfNamedInCapitalsIsFoundUnderTheNameTheExecutableWrote) {
    Monitor("Inbox.PDF");
    Arrive();
    // The first conversion is over: the executable wrote Inbox.pdf, dropped the token and its place.
    fs::remove(Out() / "Inbox.pdf_LockToken");
    test::WriteAll(Out() / "Inbox.pdf", "%PDF-1.4 first item");
    for (const auto& ticket : Tickets()) fs::remove(temp.path() / "SinglePdfQueue" / ticket);
    Arrive(test::ItemText("IPM.Note", "Order 4712"));
    Arrive(test::ItemText("IPM.Note", "Order 4713"));
    const auto lines = Started();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(Tokens(lines[1]).size(), 4u);
    EXPECT_EQ(Tokens(lines[2]).size(), 4u);
    EXPECT_EQ(ReadAll(Out() / "Inbox.pdf"), "%PDF-1.4 first item");
    EXPECT_FALSE(fs::exists(Out() / "Inbox.pdf_LockToken"));
}

TEST_F(SinglePdfExportTest, APdfMovedAwayWhileItemsAreUnderWayIsNotStartedAgainOverThem) {
    Monitor("Inbox");
    Arrive();
    Arrive(test::ItemText("IPM.Note", "Order 4712"));
    // The user moved the PDF away as soon as it was written; the append is still under way.
    fs::remove(Out() / "Inbox.pdf_LockToken");
    Arrive(test::ItemText("IPM.Note", "Order 4713"));
    const auto lines = Started();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(Tokens(lines[2]).size(), 4u);
    EXPECT_FALSE(fs::exists(Out() / "Inbox.pdf_LockToken"));
}

TEST_F(SinglePdfExportTest, AppendsLeaveAttachmentsUnsavedWhenAutomaticExportExcludesThem) {
    Monitor("Inbox");
    settings().intSaveAttachments = 1;
    settings().intExcludeAttachmentsOutputForAuto = 1;
    Arrive();
    Arrive(test::MailWithParts("Order 4712", {{"delivery note.txt", "Delivered."}}));
    ASSERT_EQ(Started().size(), 2u);
    EXPECT_EQ(FilesIn(Out()), std::set<std::string>{"Inbox.pdf_LockToken"});
}

struct NameCase {
    const char* name;
    const char* singlePdfName;
    const char* pdf;  // empty: nothing is exported
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << "singlePdfName=" << test::Quoted(c.singlePdfName) << " pdf=" << test::Quoted(c.pdf); }

class SinglePdfNameTest : public SinglePdfExportTest, public testing::WithParamInterface<NameCase> {};

TEST_P(SinglePdfNameTest, TheNameIsCleanedAndEndsInTheExtensionTheExecutableWrites) {
    const auto& c = GetParam();
    Monitor(c.singlePdfName);
    Arrive();
    if (*c.pdf == '\0') {
        EXPECT_TRUE(Started().empty());
        EXPECT_TRUE(FilesIn(Out()).empty());
        return;
    }
    EXPECT_EQ(FilesIn(Out()), std::set<std::string>{std::string(c.pdf) + "_LockToken"});
    ASSERT_EQ(Started().size(), 1u);
    const std::string base = std::string(c.pdf).substr(0, std::string(c.pdf).size() - 4);
    EXPECT_NE(Started()[0].find(" " + test::EncodeSpaces(Out() / base) + " 17 "), std::string::npos) << Started()[0];
}

INSTANTIATE_TEST_SUITE_P(
    Names, SinglePdfNameTest,
    testing::Values(NameCase{"Plain", "Inbox", "Inbox.pdf"}, NameCase{"LowerCaseExtension", "Inbox.pdf", "Inbox.pdf"},
                    NameCase{"UpperCaseExtension", "Inbox.PDF", "Inbox.pdf"},
                    NameCase{"OtherExtensionStays", "Inbox.doc", "Inbox.doc.pdf"},
                    NameCase{"CharactersNamesCannotHold", "Orders: Q3/Q4 <new>.pdf", "Orders- Q3Q4 new.pdf"},
                    NameCase{"Empty", "", ""}, NameCase{"NothingLeftAfterCleaning", "???.pdf", ""}),
    ::pw::test::CaseName());

TEST_F(SinglePdfExportTest, AFailedSaveLeavesNoTokenBehind) {
    Monitor("Inbox");
    sim->FailNext("Item.SaveAs", Err(-2147467259, "The operation failed.", "Microsoft Outlook"));
    Arrive();
    EXPECT_TRUE(Started().empty());
    EXPECT_TRUE(FilesIn(Out()).empty());
    EXPECT_TRUE(Tickets().empty());
}

TEST_F(SinglePdfExportTest, AnExecutableThatDoesNotStartLeavesNoTokenOrTicketBehind) {
    Monitor("Inbox");
    launcher->FailNext(Err(errnum::PermissionDenied, "Permission denied", "WScript.Shell"));
    Arrive();
    ASSERT_EQ(responder.boxes.size(), 1u);
    EXPECT_NE(responder.boxes[0].prompt.find("Permission denied"), std::string::npos);
    EXPECT_TRUE(FilesIn(Out()).empty());
    EXPECT_TRUE(Tickets().empty());
    // The next item starts the PDF itself.
    Arrive();
    EXPECT_EQ(Started().size(), 1u);
    EXPECT_EQ(FilesIn(Out()), std::set<std::string>{"Inbox.pdf_LockToken"});
}

TEST_F(SinglePdfExportTest, AStartedAgainPdfKeepsTheAttachmentsSavedBesideIt) {
    Monitor("Inbox");
    settings().intSaveAttachments = 1;
    // The user moved the PDF away; the attachments of its earlier items are still there.
    fs::create_directories(Out() / "Inbox_Attachments");
    test::WriteAll(Out() / "Inbox_Attachments" / "invoice.pdf", "earlier");
    Arrive(test::MailWithParts("Order 4712", {{"delivery note.txt", "Delivered."}}));
    EXPECT_EQ(FilesIn(Out()), (std::set<std::string>{"Inbox.pdf_LockToken", "Inbox_Attachments"}));
    EXPECT_EQ(FilesIn(Out() / "Inbox_Attachments"), (std::set<std::string>{"delivery note.txt", "invoice.pdf"}));
    EXPECT_EQ(ReadAll(Out() / "Inbox_Attachments" / "invoice.pdf"), "earlier");
}

TEST_F(SinglePdfExportTest, AttachmentsStayUnsavedWhenAutomaticExportExcludesThem) {
    Monitor("Inbox");
    settings().intSaveAttachments = 1;
    settings().intExcludeAttachmentsOutputForAuto = 1;
    Arrive(test::MailWithParts("Order 4712", {{"delivery note.txt", "Delivered."}}));
    EXPECT_EQ(FilesIn(Out()), std::set<std::string>{"Inbox.pdf_LockToken"});
}

}  // namespace
}  // namespace pw
