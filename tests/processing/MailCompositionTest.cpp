/*
 * Tests how a run's files reach one Outlook mail, using the ProcessingRunBed fixture's temp
 * folder, settings, fake Outlook, error reports and message boxes. The first attach creates the
 * run's mail and starts Outlook; later attaches add to that same mail. The files stay on disk
 * until the mail is shown, and are gone after DisplayMail. DisplayedMails reads each shown mail
 * back with its attachment names and bytes. The parameterized suite traces AttachPDFsToMail
 * through combinations of export, mode and exclude settings, and whether a merger was started.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Err.h"
#include "processing/MailComposition.h"
#include "processing/MainDocumentProcess.h"
#include "tests/support/CaseName.h"
#include "tests/support/ProcessingRunBed.h"
#include "tests/support/SpaceMarker.h"

namespace pw {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;

// Collects attachment names in the mail's own order, so ElementsAre also checks the order.
std::vector<std::string> Names(const test::EmlFile& mail) {
    std::vector<std::string> names;
    for (const auto& attachment : mail.attachments) names.push_back(attachment.fileName);
    return names;
}

class MailCompositionTest : public testing::Test, protected test::ProcessingRunBed {
protected:
    // Loads the default settings before each test body runs; AttachPDFsToMailTest then overrides
    // three of them per case.
    MailCompositionTest() { MakeDefaultSettings(); }

    // A file in the temporary folder holding its own name and some bytes a text filter would spoil.
    std::string File(const std::string& name) {
        // Creates the parent folders, so nested names such as "pack/inner/deep.pdf" work, and
        // returns the full path.
        const auto path = temp.path() / name;
        fs::create_directories(path.parent_path());
        test::WriteAll(path, Bytes(name));
        return path.string();
    }
    // The explicit length 4 is needed because the tail starts with a NUL; without it the string
    // would end there and lose "\xff\n\r". The CRLF and 0xff bytes would differ after any
    // text-mode copy.
    static std::string Bytes(const std::string& name) { return "%PDF-1.4\r\n" + name + std::string("\0\xff\n\r", 4); }
};

TEST_F(MailCompositionTest, OneMailCollectsEveryFileOfTheRunWithItsBytesAfterTheFilesAreGone) {
    const std::string first = File("Report one.pdf");
    const std::string second = File("Scan.pdf");
    // Outlook is not started until the first attach needs it.
    EXPECT_EQ(so.objOutlookApp, nullptr);

    AttachFileToMail(run, first);
    AttachFileToMail(run, second);

    // Two attaches start Outlook only once, so the running application is reused.
    EXPECT_EQ(outlookStarts, 1);
    // Until the mail is shown, the files are all that holds their bytes on disk.
    EXPECT_TRUE(fs::exists(first));
    EXPECT_TRUE(fs::exists(second));
    ASSERT_NE(run.gMailItem, nullptr);
    DisplayMail(run);
    // Showing the mail is what deletes the source files.
    EXPECT_FALSE(fs::exists(first));
    EXPECT_FALSE(fs::exists(second));
    const auto mails = DisplayedMails();
    ASSERT_EQ(mails.size(), 1u);
    ASSERT_THAT(Names(mails[0]), ElementsAre("Report one.pdf", "Scan.pdf"));
    EXPECT_EQ(mails[0].attachments[0].bytes, Bytes("Report one.pdf"));
    EXPECT_EQ(mails[0].attachments[1].bytes, Bytes("Scan.pdf"));
    EXPECT_TRUE(reports.empty());
}

TEST_F(MailCompositionTest, AFolderGivesTheFilesDirectlyInsideItAndGoesWithItsSubfolders) {
    // b.pdf is written before a.pdf, so an order by creation would differ from an order by name.
    File("pack/b.pdf");
    File("pack/a.pdf");
    File("pack/inner/deep.pdf");

    AttachFileToMail(run, (temp.path() / "pack").string());
    DisplayMail(run);

    // The whole folder goes, inner subfolder included, although deep.pdf is not attached.
    EXPECT_FALSE(fs::exists(temp.path() / "pack"));
    const auto mails = DisplayedMails();
    ASSERT_EQ(mails.size(), 1u);
    // Files come sorted by name, and files in subfolders are left out.
    EXPECT_THAT(Names(mails[0]), ElementsAre("a.pdf", "b.pdf"));
}

TEST_F(MailCompositionTest, APathThatNamesNothingIsSkippedWithoutAMessage) {
    AttachFileToMail(run, (temp.path() / "gone.pdf").string());
    // An empty path is skipped the same way.
    AttachFileToMail(run, "");

    // The mail is made before the path is looked at, as the first use of the run's mail.
    ASSERT_NE(run.gMailItem, nullptr);
    EXPECT_EQ(run.gMailItem->Attachments()->Count(), 0);
    EXPECT_TRUE(reports.empty());
    // Nothing is reported and no message box is shown.
    EXPECT_TRUE(responder.boxes.empty());
}

TEST_F(MailCompositionTest, AMailOutlookRefusesIsReportedAndTheFileStays) {
    const std::string file = File("Keep.pdf");
    // Starting Outlook first makes the planned failure land on CreateItem rather than on startup.
    AttachFileToMail(run, File("Warm-up.pdf"));  // starts Outlook
    // Dropping the mail forces the next attach to create a new one, which is the call that fails.
    run.gMailItem.reset();
    outlook->FailNext("Application.CreateItem", Err(errnum::Unknown, "Outlook refused", "Outlook"));

    AttachFileToMail(run, file);

    EXPECT_TRUE(fs::exists(file));
    ASSERT_EQ(reports.size(), 1u);
    // The report names the failing function, followed by CRLF.
    EXPECT_NE(reports[0].find("In Function: Main.AttachFileToMail\r\n"), std::string::npos) << reports[0];
    EXPECT_NE(reports[0].find("Outlook refused"), std::string::npos) << reports[0];
}

TEST_F(MailCompositionTest, AListAttachesEachEntryInOrderAndSkipsOneThatNamesNothing) {
    // Three CRLF-separated entries; the middle one names nothing.
    const std::string list = File("one.pdf") + "\r\n" + (temp.path() / "missing.pdf").string() + "\r\n" + File("two.pdf");

    AttachMultipleFilesToMail(run, list);

    // Shows the mail through the item itself rather than through DisplayMail.
    run.gMailItem->Display(false);
    const auto mails = DisplayedMails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_THAT(Names(mails[0]), ElementsAre("one.pdf", "two.pdf"));
    EXPECT_TRUE(reports.empty());
}

TEST_F(MailCompositionTest, AttachModeAttachesBothPathsOfTheFirstTokenAndShowsOneMail) {
    fs::create_directories(temp.path() / "my files");
    const std::string first = File("my files/Mail one.pdf");
    const std::string second = File("my files/Attachments merged.pdf");

    // The paths contain spaces, so they are encoded, and the CRLF keeps both paths inside a single
    // token.
    Main(run, test::EncodeSpaces(first + "\r\n" + second));

    EXPECT_FALSE(fs::exists(first));
    EXPECT_FALSE(fs::exists(second));
    // The process is ended once.
    EXPECT_EQ(processEnds, 1);
    const auto mails = DisplayedMails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_THAT(Names(mails[0]), ElementsAre("Mail one.pdf", "Attachments merged.pdf"));
    // Checking the bytes shows that the second path's own file was attached.
    EXPECT_EQ(mails[0].attachments[1].bytes, Bytes("my files/Attachments merged.pdf"));
}

TEST_F(MailCompositionTest, AttachModeWithAMissingSecondPathAttachesTheFirstOnly) {
    const std::string first = File("Mail.pdf");

    Main(run, test::EncodeSpaces(first + "\r\n" + (temp.path() / "none.pdf").string()));

    const auto mails = DisplayedMails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_THAT(Names(mails[0]), ElementsAre("Mail.pdf"));
}

// AttachPDFsToMail: what reaches the mail for each combination of settings and merger start.
struct AttachCase {
    const char* name;
    // 17 makes the output Mail.pdf; any other value makes it Mail.docx.
    std::int32_t format;
    std::int16_t exportAttachments;
    std::int16_t mode;
    std::int16_t exclude;
    // Adds an attachmentMergers entry keyed by the output path.
    bool mergerStarted;
    // Adds two files under att/ as the attachment list.
    bool withList;
    bool display;
    std::vector<std::string> attached;  // in the mail's order; empty: no mail shown
    // Whether the output file still exists afterwards.
    bool outputStays;
};

// Prints only the case name, so failures identify the row.
void PrintTo(const AttachCase& c, std::ostream* os) { *os << c.name; }

class AttachPDFsToMailTest : public MailCompositionTest, public testing::WithParamInterface<AttachCase> {};

TEST_P(AttachPDFsToMailTest, AttachesWhatTheModeLeavesToTheMail) {
    const AttachCase& c = GetParam();
    auto& settings = *so.objSettings;
    settings.intExportAttachmentsToPDF = c.exportAttachments;
    settings.intAttachmentsPDF = c.mode;
    settings.intExcludeAttachmentPDFs = c.exclude;
    const std::string output = File(c.format == 17 ? "Mail.pdf" : "Mail.docx");
    if (c.mergerStarted) run.attachmentMergers.push_back({output, 4242, {}});
    const std::string list = c.withList ? File("att/Scan.pdf") + "\r\n" + File("att/Sheet.pdf") : "";

    AttachPDFsToMail(run, output, list, c.format, c.display);

    EXPECT_EQ(fs::exists(output), c.outputStays);
    EXPECT_TRUE(reports.empty());
    const auto mails = DisplayedMails();
    // With no mail expected, nothing may be shown. When the mail was built but not displayed, the
    // count on the unshown mail is checked instead.
    if (c.attached.empty() || !c.display) {
        EXPECT_THAT(mails, IsEmpty());
        if (!c.display && !c.attached.empty()) {
            ASSERT_NE(run.gMailItem, nullptr);
            EXPECT_EQ(run.gMailItem->Attachments()->Count(), static_cast<int>(c.attached.size()));
        }
        return;
    }
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(Names(mails[0]), c.attached);
}

// The list files come first and the document last.
const std::vector<std::string> kAll{"Scan.pdf", "Sheet.pdf", "Mail.pdf"};
const std::vector<std::string> kDocumentOnly{"Mail.pdf"};

// A started merger with mode 1 or 2 leaves the mail alone and keeps the output, unless exclude is
// 1. With exclude 1 only the document is attached, and exclude 2 behaves like 0 there. With mode 0
// and exclude 2, or with exporting off, only the document is attached; mode 0 ignores the merger
// flag.
INSTANTIATE_TEST_SUITE_P(
    Modes, AttachPDFsToMailTest,
    testing::Values(
        AttachCase{"MergedByTheMergerMode1", 17, 1, 1, 0, true, true, true, {}, true},
        AttachCase{"AppendedByTheMergerMode2", 17, 1, 2, 0, true, true, true, {}, true},
        AttachCase{"NoMergerRunMode1", 17, 1, 1, 0, false, true, true, kAll, false},
        AttachCase{"IndividualPdfsMode0", 17, 1, 0, 0, false, true, true, kAll, false},
        AttachCase{"Mode0IgnoresAStaleMergerFlag", 17, 1, 0, 0, true, true, true, kAll, false},
        AttachCase{"ExcludedAttachmentPdfs", 17, 1, 0, 1, false, true, true, kDocumentOnly, false},
        AttachCase{"ExcludedWhileAMergerRan", 17, 1, 1, 1, true, false, true, kDocumentOnly, false},
        AttachCase{"ExcludeTwoIsNotExcludeOne", 17, 1, 1, 2, true, true, true, {}, true},
        AttachCase{"ExcludeTwoAttachesNoList", 17, 1, 0, 2, false, true, true, kDocumentOnly, false},
        AttachCase{"AttachmentsNotExported", 17, 0, 1, 0, true, false, true, kDocumentOnly, false},
        AttachCase{"OtherFormatsAttachTheDocument", 16, 1, 1, 0, true, false, true, {"Mail.docx"}, false},
        // Never shown, the mail holds no bytes anyone can get at: the output stays.
        AttachCase{"NotShownWhenNotAsked", 17, 1, 0, 0, false, true, false, kAll, true}),
    ::pw::test::CaseName());

}  // namespace
}  // namespace pw
