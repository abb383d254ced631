/*
 * Drives ConvertRTF2WordDocuments against a scripted Word and checks the path it returns, the
 * calls Word receives and their order, what stays in the temporary and output folders, and any
 * error report or message box the user sees. The fixture places an Outlook-style page with its
 * picture folder in the temporary folder and converts it into the output folder as "My Mail". Each
 * test scripts Word's failures before converting. The result is the saved file's path, or empty
 * when nothing usable was saved, and the destination is passed by reference because the conversion
 * may shorten it.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <filesystem>

#include "platform/office/WordErrors.h"
#include "processing/WordConversion.h"
#include "shared/FileModule.h"
#include "shared/Settings.h"
#include "tests/support/CaseName.h"
#include "tests/support/ProcessingRunBed.h"

namespace pw {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;

// The name every error report gives on its "In Function" line.
constexpr const char* kLabel = "MSOffice.ConvertRTF2WordDocuments";

class WordConversionTest : public testing::Test, protected test::ProcessingRunBed {
protected:
    // Letter portrait is the baseline page setup; Word's trace shows these settings as 2 and 0.
    WordConversionTest() {
        MakeDefaultSettings();
        so.objSettings->intPaperSize = word::wdPaperLetter;
        so.objSettings->intPaperOrientation = word::wdOrientPortrait;
        source = PlaceMail(temp.path(), "12345");
    }

    // The final false keeps Word running after the conversion.
    std::string Convert(const std::string& from, std::string& destination, std::int32_t format) {
        return ConvertRTF2WordDocuments(run, from, destination, format, false);
    }
    // Converts the fixture's page into the output folder as "My Mail"; the format decides the
    // extension that gets appended.
    std::string Convert(std::int32_t format) {
        std::string destination = out.file("My Mail");
        return Convert(source, destination, format);
    }

    // Both the page and its "_files" picture folder must be gone from the temporary folder.
    void ExpectSourceGone(const std::string& base = "12345") const {
        EXPECT_FALSE(Exists(temp.path() / (base + ".htm")));
        EXPECT_FALSE(Exists(temp.path() / (base + "_files")));
    }
    // On failure the first report's text is printed, so the unexpected message can be seen.
    void ExpectNoReport() const { EXPECT_FALSE(so.errorReported) << (reports.empty() ? "" : reports.front()); }

    // The page PlaceMail put in the temporary folder as 12345.htm, beside its 12345_files picture
    // folder.
    std::string source;
};

// ---- The format's extension ----

TEST(WordFormatExtensionTest, GivesTheExtensionOfEachSaveFormat) {
    // Formats without an extension, such as 5 and -1, give the empty string.
    const std::vector<std::pair<std::int32_t, std::string>> table{
        {17, ".pdf"}, {10, ".htm"}, {0, ".doc"}, {9, ".mht"}, {18, ".xps"},
        {6, ".rtf"},  {16, ".docx"}, {23, ".odt"}, {5, ""},     {-1, ""}};
    for (const auto& [format, extension] : table) EXPECT_EQ(WordFormatExtension(format), extension) << format;
}

// ---- A conversion that works ----

TEST_F(WordConversionTest, SavesTheSourceInTheFormatAndClearsAwayWhatOutlookLeft) {
    // A folder named exactly after the base name is cleared with the page, while a file that only
    // shares the base name, with another extension, stays.
    fs::create_directories(temp.path() / "12345");  // the folder of the base name goes too
    test::WriteAll(temp.path() / "12345.txt", "a neighbour");

    // The PDF format appends ".pdf" to the destination.
    const std::string output = Convert(word::wdFormatPDF);

    EXPECT_EQ(output, out.file("My Mail.pdf"));
    EXPECT_TRUE(Exists(output));
    // Trace keeps only the listed members, in call order: paper size and orientation come after
    // the open and before SaveAs, whose second argument is the format number (17 for PDF), and
    // Close gets 0.
    EXPECT_THAT(word.Trace({"Documents.Open", "PageSetup.PaperSize", "PageSetup.Orientation", "Document.SaveAs",
                            "Document.Close"}),
                ElementsAre("Documents.Open " + source, "PageSetup.PaperSize 2", "PageSetup.Orientation 0",
                            "Document.SaveAs " + output + " 17", "Document.Close 0"));
    ExpectSourceGone();
    EXPECT_FALSE(Exists(temp.path() / "12345"));
    EXPECT_TRUE(Exists(temp.path() / "12345.txt"));
    // Word stays for the next conversion.
    EXPECT_THAT(word.ArgumentsOf("Application.Quit"), IsEmpty());
    // With the quit flag false, the run keeps its Word application object.
    EXPECT_NE(run.objWordApp, nullptr);
    ExpectNoReport();
}

// Format 5 has no extension, so Word saves to the destination path exactly as given.
TEST_F(WordConversionTest, AFormatOutsideTheTableSavesUnderTheDestinationItself) {
    const std::string output = Convert(5);
    EXPECT_EQ(output, out.file("My Mail"));
    EXPECT_THAT(word.ArgumentsOf("Document.SaveAs"), ElementsAre(out.file("My Mail") + " 5"));
}

// With the quit flag true, Word gets Quit 0 and the run drops its instance, so the next conversion
// has to create a second one.
TEST_F(WordConversionTest, TheQuitFlagQuitsWordAfterTheConversion) {
    std::string destination = out.file("a");
    EXPECT_EQ(ConvertRTF2WordDocuments(run, source, destination, word::wdFormatDocumentDefault, true),
              out.file("a.docx"));
    EXPECT_THAT(word.ArgumentsOf("Application.Quit"), ElementsAre("0"));
    EXPECT_EQ(run.objWordApp, nullptr);

    destination = out.file("b");
    Convert(PlaceMail(temp.path(), "678"), destination, word::wdFormatDocumentDefault);
    EXPECT_EQ(word.instancesMade(), 2);
}

// ---- Page setup and pictures ----

struct PageCase {
    const char* name;
    std::int16_t paperSize;
    std::int16_t orientation;
};

// Lets gtest print a failing case by its two numbers.
void PrintTo(const PageCase& c, std::ostream* os) { *os << "paperSize=" << c.paperSize << " orientation=" << c.orientation; }

class PageSetupTest : public WordConversionTest, public testing::WithParamInterface<PageCase> {};

// Whatever paper size and orientation the settings hold reach Word as the same numbers, with no
// mapping.
TEST_P(PageSetupTest, PassesTheSettingsThroughUnchanged) {
    so.objSettings->intPaperSize = GetParam().paperSize;
    so.objSettings->intPaperOrientation = GetParam().orientation;
    Convert(word::wdFormatPDF);
    EXPECT_THAT(word.ArgumentsOf("PageSetup.PaperSize"), ElementsAre(std::to_string(GetParam().paperSize)));
    EXPECT_THAT(word.ArgumentsOf("PageSetup.Orientation"), ElementsAre(std::to_string(GetParam().orientation)));
}

INSTANTIATE_TEST_SUITE_P(Pages, PageSetupTest,
                         testing::Values(PageCase{"A4Landscape", word::wdPaperA4, word::wdOrientLandscape},
                                         PageCase{"LegalPortrait", word::wdPaperLegal, word::wdOrientPortrait},
                                         PageCase{"LedgerLandscape", word::wdPaperLedger, word::wdOrientLandscape}),
                         ::pw::test::CaseName());

// A refused paper size is swallowed: the orientation is still set (1 for landscape here), the file
// is saved and nothing is reported.
TEST_F(WordConversionTest, ARefusedPaperSizeStillLeavesTheOrientationAndTheSave) {
    so.objSettings->intPaperOrientation = word::wdOrientLandscape;
    word.FailNext("PageSetup.PaperSize", Err(errnum::InvalidProcedureCall, "Invalid procedure call"));
    EXPECT_EQ(Convert(word::wdFormatPDF), out.file("My Mail.pdf"));
    EXPECT_THAT(word.ArgumentsOf("PageSetup.Orientation"), ElementsAre("1"));
    ExpectNoReport();
}

TEST_F(WordConversionTest, LinkedPicturesAreStoredInTheDocumentBeforeTheSave) {
    word.pictureFields = 2;
    // The first break fails; unlike the two breaks that succeed, it is not followed by UndoClear.
    word.FailNext("LinkFormat.BreakLink", Err(word::wderr::CommandFailed, "Command failed"));
    Convert(word::wdFormatDocumentDefault);
    // Two picture fields and one linked shape; the hyperlink field and the plain shape are left
    // alone, and a link that will not break does not stop the others.
    EXPECT_THAT(word.Trace({"LinkFormat.SavePictureWithDocument", "LinkFormat.BreakLink", "Document.UndoClear",
                            "Document.SaveAs"}),
                ElementsAre("LinkFormat.SavePictureWithDocument true", "LinkFormat.BreakLink",
                            "LinkFormat.SavePictureWithDocument true", "LinkFormat.BreakLink", "Document.UndoClear",
                            "LinkFormat.SavePictureWithDocument true", "LinkFormat.BreakLink", "Document.UndoClear",
                            "Document.SaveAs " + out.file("My Mail.docx") + " 16"));
}

// ---- The run's Word instance ----

TEST_F(WordConversionTest, TwoConversionsShareOneInstance) {
    Convert(word::wdFormatPDF);
    std::string destination = out.file("second");
    EXPECT_EQ(Convert(PlaceMail(temp.path(), "678"), destination, word::wdFormatPDF), out.file("second.pdf"));
    // The second conversion reused the instance the first one made.
    EXPECT_EQ(word.instancesMade(), 1);
    // The reuse test is one property assignment on the instance already held.
    EXPECT_EQ(word.calls_.front().member, "Application.Version");
    // Visible is set once, when the instance is made, and not again when it is reused.
    EXPECT_THAT(word.ArgumentsOf("Application.Visible"), ElementsAre("false"));
}

TEST_F(WordConversionTest, AnInstanceClosedFromOutsideIsReplaced) {
    Convert(word::wdFormatPDF);
    // After instance 1 is killed, the next conversion makes instance 2, sends its last call there
    // and reports nothing.
    word.Kill(1);
    std::string destination = out.file("second");
    EXPECT_EQ(Convert(PlaceMail(temp.path(), "678"), destination, word::wdFormatPDF), out.file("second.pdf"));
    EXPECT_EQ(word.instancesMade(), 2);
    EXPECT_EQ(word.calls_.back().instance, 2);
    ExpectNoReport();
}

// Every Word ProgId is refused, so creation is tried for each of them in the order ProgIds gives.
// The single report carries 429 with Word.Application as its source, and the page is deleted while
// its picture folder stays.
TEST_F(WordConversionTest, WithoutWordTheSourceInTheTemporaryFolderIsDeletedAndTheFailureReported) {
    for (const auto& progId : test::ScriptedWord::ProgIds()) RefuseClass(progId);
    EXPECT_EQ(Convert(word::wdFormatPDF), "");
    EXPECT_EQ(creations, test::ScriptedWord::ProgIds());
    EXPECT_FALSE(Exists(source));
    // Only the page goes on this road; its picture folder stays.
    EXPECT_TRUE(Exists(temp.path() / "12345_files"));
    EXPECT_FALSE(Exists(out.file("My Mail.pdf")));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("In Function: " + std::string(kLabel) + "\r\n"), std::string::npos) << reports[0];
    EXPECT_NE(reports[0].find("Exception Number: 429\r\n"), std::string::npos) << reports[0];
    EXPECT_NE(reports[0].find("Source: Word.Application\r\n"), std::string::npos) << reports[0];
}

// Even when Word cannot be started, a source outside the temporary folder is not deleted.
TEST_F(WordConversionTest, WithoutWordASourceOutsideTheTemporaryFolderStays) {
    for (const auto& progId : test::ScriptedWord::ProgIds()) RefuseClass(progId);
    const std::string own = PlaceMail(out.path(), "letter");
    std::string destination = out.file("letter-out");
    EXPECT_EQ(Convert(own, destination, word::wdFormatPDF), "");
    EXPECT_TRUE(Exists(own));
}

// The newest ProgId is tried first and is the only one that appears in creations; one instance
// made from a later ProgId does the conversion.
TEST_F(WordConversionTest, TheOlderProgIdIsTakenWhenTheNewestRefuses) {
    RefuseClass("Word.Application.14");
    EXPECT_EQ(Convert(word::wdFormatPDF), out.file("My Mail.pdf"));
    EXPECT_EQ(creations, std::vector<std::string>{"Word.Application.14"});
    EXPECT_EQ(word.instancesMade(), 1);
}

// ---- Sources that cannot be converted ----

TEST_F(WordConversionTest, AMissingSourceGivesNothingDeletesNothingAndKeepsWord) {
    // A missing source returns empty before Word opens anything; the picture folder, the held Word
    // instance and the report all stay untouched.
    fs::remove(source);
    EXPECT_EQ(Convert(word::wdFormatPDF), "");
    EXPECT_TRUE(Exists(temp.path() / "12345_files"));
    EXPECT_THAT(word.ArgumentsOf("Documents.Open"), IsEmpty());
    EXPECT_THAT(word.ArgumentsOf("Application.Quit"), IsEmpty());
    EXPECT_NE(run.objWordApp, nullptr);
    ExpectNoReport();
}

TEST_F(WordConversionTest, ASourceThatWillNotOpenGivesNothingIsReportedAndIsStillDeleted) {
    // Error 4198 from the open is reported with the open's position and 4198, and no message box
    // appears, unlike a 4198 from SaveAs for PDF.
    word.FailNext("Documents.Open", Err(word::wderr::CommandFailed, "Command failed", "Microsoft Word"));
    EXPECT_EQ(Convert(word::wdFormatPDF), "");
    EXPECT_THAT(word.ArgumentsOf("Document.SaveAs"), IsEmpty());
    ExpectSourceGone();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("At Line: 70\r\n"), std::string::npos) << reports[0];
    EXPECT_NE(reports[0].find("Exception Number: 4198\r\n"), std::string::npos) << reports[0];
    EXPECT_TRUE(responder.boxes.empty()) << "a failed open is no missing PDF writer";
}

TEST_F(WordConversionTest, AWordThatDiesOpeningAnItemIsReportedAndTheNextItemGetsANewOne) {
    // The open raises the disconnection error; Kill(1) then keeps instance 1 dead, so the next
    // item gets instance 2 and raises no second report.
    word.FailNext("Documents.Open", word::Disconnected("the office process ended during Documents.Open"));
    EXPECT_EQ(Convert(word::wdFormatPDF), "");
    word.Kill(1);  // what the failed open said: the instance is gone
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("Exception Number: " + std::to_string(word::wderr::Disconnected) + "\r\n"),
              std::string::npos)
        << reports[0];
    ExpectSourceGone();

    std::string destination = out.file("second");
    EXPECT_EQ(Convert(PlaceMail(temp.path(), "678"), destination, word::wdFormatPDF), out.file("second.pdf"));
    EXPECT_EQ(word.instancesMade(), 2);
    EXPECT_EQ(word.calls_.back().instance, 2);
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(WordConversionTest, AVersionThatCannotBeReadIsReportedAndTheSourceStillGoes) {
    // A Version that cannot be read counts as a reported failure: the result is empty and the
    // source is still deleted.
    word.FailNext("Application.Version", word::Disconnected("Version"));
    EXPECT_EQ(Convert(word::wdFormatPDF), "");
    EXPECT_TRUE(so.errorReported);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports.front().find("In Function: " + std::string(kLabel) + "\r\n"), std::string::npos);
    ExpectSourceGone();
}

// ---- The save ----

TEST_F(WordConversionTest, ASaveThatWritesNoFileGivesNothing) {
    // SaveAs returns without writing; the missing file alone makes the result empty, and nothing
    // is reported.
    word.writeOnSave = false;
    EXPECT_EQ(Convert(word::wdFormatPDF), "");
    EXPECT_THAT(word.ArgumentsOf("Document.Close"), ElementsAre("0"));
    ExpectSourceGone();
    ExpectNoReport();
}

TEST_F(WordConversionTest, ASaveThatRaisesAfterWritingTheFileCountsAsDone) {
    // SaveAs writes the file and then raises; the written file makes this a success, with no
    // report and no message box.
    word.writeEvenWhenFailing = true;
    word.FailNext("Document.SaveAs", Err(word::wderr::CommandFailed, "Command failed"));
    EXPECT_EQ(Convert(word::wdFormatPDF), out.file("My Mail.pdf"));
    EXPECT_TRUE(responder.boxes.empty());
    ExpectNoReport();
}

// An earlier file at the output path is not taken as this save's result: SaveAs fails without
// writing, so the result is empty, error 70 is reported and the old contents survive.
TEST_F(WordConversionTest, AFailedSaveOverAnEarlierFileIsNoResult) {
    // The user agreed to replace last week's document; the save then failed and left it as it was.
    test::WriteAll(out.path() / "My Mail.pdf", "last week's document");
    word.FailNext("Document.SaveAs", Err(errnum::PermissionDenied, "Permission denied", "Microsoft Word"));

    EXPECT_EQ(Convert(word::wdFormatPDF), "");

    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports.front().find("Exception Number: 70\r\n"), std::string::npos);
    EXPECT_EQ(test::ReadAll(out.path() / "My Mail.pdf"), "last week's document");
}

// Here SaveAs rewrites the earlier file before raising, and the output path is the result.
TEST_F(WordConversionTest, ASaveThatRaisesAfterRewritingAnEarlierFileCountsAsDone) {
    test::WriteAll(out.path() / "My Mail.pdf", "last week's document");
    word.writeEvenWhenFailing = true;
    word.FailNext("Document.SaveAs", Err(word::wderr::CommandFailed, "Command failed"));
    EXPECT_EQ(Convert(word::wdFormatPDF), out.file("My Mail.pdf"));
    ExpectNoReport();
}

// Where the save went: a folder that is not there, one that cannot be written, or a read-only
// file in the way. Word only says its command failed; the user is told what is wrong instead.
struct DestinationCase {
    const char* name;
    const char* folder;  // inside the output folder
    bool makeFolder;
    bool readOnlyFolder;
    bool readOnlyFile;
    const char* says;    // after "Cannot save <output>: "
    // The error number the report must carry: 76 for a missing folder, 70 for both read-only
    // cases.
    std::int32_t number;
};

void PrintTo(const DestinationCase& c, std::ostream* os) { *os << c.name; }

class UnwritableDestinationTest : public WordConversionTest, public testing::WithParamInterface<DestinationCase> {};

TEST_P(UnwritableDestinationTest, SaysWhichFolderAndWhyInsteadOfAskingForANewerWord) {
    const DestinationCase& c = GetParam();
    const fs::path folder = out.path() / c.folder;
    const fs::path output = folder / "My Mail.pdf";
    if (c.makeFolder) fs::create_directories(folder);
    if (c.readOnlyFile) test::WriteAll(output, "last week's");
    // Dropping owner write, while keeping owner and group read, makes the file in the way
    // read-only.
    if (c.readOnlyFile) fs::permissions(output, fs::perms::owner_read | fs::perms::group_read);
    if (c.readOnlyFolder) fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    word.FailNext("Document.SaveAs", Err(word::wderr::CommandFailed, "Command failed"));
    std::string destination = (folder / "My Mail").string();

    EXPECT_EQ(Convert(source, destination, word::wdFormatPDF), "");

    // A destination Word cannot write produces no PDF-writer message box, even though the error is
    // the same CommandFailed; the report says what is wrong instead.
    EXPECT_TRUE(responder.boxes.empty()) << responder.boxes.front().prompt;
    ASSERT_EQ(reports.size(), 1u);
    std::string says = c.says;
    // Only the first {F} is replaced, and it becomes the destination folder's path.
    if (const auto at = says.find("{F}"); at != std::string::npos) says.replace(at, 3, folder.string());
    EXPECT_NE(reports[0].find("Exception Description: Cannot save " + output.string() + ": " + says + "\r\n"),
              std::string::npos)
        << reports[0];
    EXPECT_NE(reports[0].find("Exception Number: " + std::to_string(c.number) + "\r\n"), std::string::npos)
        << reports[0];
    ExpectSourceGone();
    if (c.readOnlyFolder) fs::permissions(folder, fs::perms::owner_all);
}

INSTANTIATE_TEST_SUITE_P(
    Destinations, UnwritableDestinationTest,
    testing::Values(
        DestinationCase{"MissingFolder", "Gone/Deeper", false, false, false, "the folder {F} does not exist.", 76},
        DestinationCase{"ReadOnlyFolder", "Locked", true, true, false, "the folder {F} is read-only.", 70},
        DestinationCase{"ReadOnlyFile", "Mine", true, false, true, "the file there is read-only.", 70}),
    ::pw::test::CaseName());

struct WriterCase {
    const char* name;
    std::int32_t format;
    const char* version;
    forms::MsgBoxResult answer;
    const char* prompt;  // empty: no message
    // The expected message box buttons; vbInformation is added to them before comparing.
    int buttons;
    bool opensDownloadPage;
    bool reported;  // a format that needs no PDF writer failed to save
};

void PrintTo(const WriterCase& c, std::ostream* os) {
    *os << std::boolalpha << "format=" << c.format << " version=" << test::Quoted(c.version) << " answer=" << static_cast<int>(c.answer)
        << " prompt=" << test::Quoted(c.prompt) << " buttons=" << c.buttons << " opensDownloadPage=" << c.opensDownloadPage
        << " reported=" << c.reported;
}

class MissingWriterTest : public WordConversionTest, public testing::WithParamInterface<WriterCase> {};

constexpr const char* kDownloadOffer =
    "To save to PDF/XPS format, you need to download and install the \r\n"
    "'Microsoft Save as PDF or XPS for 2007 Microsoft Office add-in' to your system!\r\n\r\n"
    "Do you want to download it now from Microsoft website?";
constexpr const char* kNeedNewerWord = "You need to have Microsoft Word 2007/2010 installed to support PDF/XPS format!";

TEST_P(MissingWriterTest, Error4198TellsTheUserForPdfAndXpsAndGivesNothing) {
    const auto& c = GetParam();
    // The scripted version picks the message: any 12.x version offers the download, 14.0 says a
    // newer Word is needed, and only a Yes to the offer opens the download page.
    word.version = c.version;
    word.FailNext("Document.SaveAs", Err(word::wderr::CommandFailed, "Command failed"));
    responder.answer(c.answer);

    EXPECT_EQ(Convert(c.format), "");

    // An empty prompt means a format that needs no PDF writer, so the 4198 is reported instead of
    // shown in a box.
    if (*c.prompt == '\0') {
        EXPECT_TRUE(responder.boxes.empty());
    } else {
        ASSERT_EQ(responder.boxes.size(), 1u);
        EXPECT_EQ(responder.boxes[0].prompt, c.prompt);
        EXPECT_EQ(responder.boxes[0].style, c.buttons | forms::vbInformation);
        EXPECT_EQ(responder.boxes[0].title, "Parchwise for Outlook (Process)");
    }
    if (c.opensDownloadPage) {
        EXPECT_EQ(launcher->calls_, (std::vector<test::FakeLauncher::Call>{
                                        {"ShellExecute", so.identity.pdfAddInDownloadPage, {}}}));
    } else {
        EXPECT_TRUE(launcher->calls_.empty());
    }
    // Still closed and cleared away; the offer is all a missing writer says.
    EXPECT_THAT(word.ArgumentsOf("Document.Close"), ElementsAre("0"));
    // Exactly one save attempt is made, so the message never leads to a retry.
    EXPECT_THAT(word.ArgumentsOf("Document.SaveAs"), testing::SizeIs(1));
    ExpectSourceGone();
    if (c.reported) {
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NE(reports[0].find("Exception Number: 4198\r\n"), std::string::npos) << reports[0];
    } else {
        ExpectNoReport();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Writers, MissingWriterTest,
    testing::Values(
        WriterCase{"PdfWord12Yes", 17, "12.0", forms::MsgBoxResult::Yes, kDownloadOffer, forms::vbYesNo, true, false},
        WriterCase{"PdfWord12No", 17, "12.0", forms::MsgBoxResult::No, kDownloadOffer, forms::vbYesNo, false, false},
        WriterCase{"XpsWord12Yes", 18, "12.0.6612", forms::MsgBoxResult::Yes, kDownloadOffer, forms::vbYesNo, true,
                   false},
        WriterCase{"PdfWord14", 17, "14.0", forms::MsgBoxResult::OK, kNeedNewerWord, forms::vbOKCancel, false, false},
        WriterCase{"XpsWord14", 18, "14.0", forms::MsgBoxResult::Cancel, kNeedNewerWord, forms::vbOKCancel, false,
                   false},
        WriterCase{"Docx", 16, "12.0", forms::MsgBoxResult::Yes, "", 0, false, true},
        WriterCase{"Rtf", 6, "14.0", forms::MsgBoxResult::Yes, "", 0, false, true}),
    ::pw::test::CaseName());

struct TooLongCase {
    const char* name;
    const char* fileName;
    // How many SaveAs calls in a row raise 9105; with two, the shortened name is refused as well.
    int refusals;
    const char* savedAs;      // the second attempt's name; empty when there is no file
    const char* destination;  // the caller's destination afterwards
};

void PrintTo(const TooLongCase& c, std::ostream* os) {
    *os << "fileName=" << test::Quoted(c.fileName) << " refusals=" << c.refusals << " savedAs=" << test::Quoted(c.savedAs)
        << " destination=" << test::Quoted(c.destination);
}

class TooLongNameTest : public WordConversionTest, public testing::WithParamInterface<TooLongCase> {};

// Both attempts stay in the output folder. The name is cut to its first 8 characters, counted as
// characters, so "Übersicht März" becomes "Übersich". The caller's destination takes the cut name
// even when the second attempt fails, and a name of 8 characters or fewer, like "Mail", is retried
// unchanged.
TEST_P(TooLongNameTest, Error9105CutsTheNameOnceInTheSameFolder) {
    const auto& c = GetParam();
    for (int i = 0; i < c.refusals; ++i)
        word.FailNext("Document.SaveAs", Err(word::wderr::StringTooLong, "String is longer than 255 characters"));
    std::string destination = out.file(c.fileName);

    const std::string output = Convert(source, destination, word::wdFormatPDF);

    EXPECT_EQ(destination, out.file(c.destination));
    const auto saves = word.ArgumentsOf("Document.SaveAs");
    // Exactly two attempts whatever the outcome: the name is cut once and never again.
    ASSERT_EQ(saves.size(), 2u);
    EXPECT_EQ(saves[0], out.file(c.fileName) + ".pdf 17");
    EXPECT_EQ(saves[1], out.file(c.destination) + ".pdf 17");
    if (*c.savedAs == '\0') {
        // Refused again, the name cannot be cut any further: no document, and the user hears why.
        EXPECT_EQ(output, "");
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NE(reports[0].find("Exception Number: 9105\r\n"), std::string::npos) << reports[0];
    } else {
        EXPECT_EQ(output, out.file(c.savedAs));
        EXPECT_TRUE(Exists(output));
        ExpectNoReport();
    }
    ExpectSourceGone();
}

INSTANTIATE_TEST_SUITE_P(
    Names, TooLongNameTest,
    testing::Values(TooLongCase{"CutAndSaved", "Quarterly report", 1, "Quarterl.pdf", "Quarterl"},
                    TooLongCase{"CutByCharacters", "Übersicht März", 1, "Übersich.pdf", "Übersich"},
                    TooLongCase{"RefusedAgainAfterTheCut", "Quarterly report", 2, "", "Quarterl"},
                    TooLongCase{"ShortNameRefusedTwice", "Mail", 2, "", "Mail"}),
    ::pw::test::CaseName());

// An error outside the handled cases is reported with its own number and description, and the
// document is still closed with 0.
TEST_F(WordConversionTest, AnyOtherSaveErrorIsReportedAndTheSourceStillGoes) {
    word.FailNext("Document.SaveAs", Err(errnum::PermissionDenied, "Permission denied", "Microsoft Word"));
    EXPECT_EQ(Convert(word::wdFormatDocumentDefault), "");
    ASSERT_TRUE(so.errorReported);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports.front().find("In Function: " + std::string(kLabel) + "\r\n"), std::string::npos);
    EXPECT_NE(reports.front().find("Exception Number: 70\r\n"), std::string::npos);
    EXPECT_NE(reports.front().find("Exception Description: Permission denied\r\n"), std::string::npos);
    EXPECT_THAT(word.ArgumentsOf("Document.Close"), ElementsAre("0"));
    ExpectSourceGone();
}

// ---- Clearing away ----

TEST_F(WordConversionTest, ASourceOutsideTheTemporaryFolderIsLeftAlone) {
    // After a successful conversion, a source outside the temporary folder keeps its page, its
    // picture folder and its same-named folder.
    const std::string own = PlaceMail(out.path(), "letter");
    fs::create_directories(out.path() / "letter");
    std::string destination = out.file("letter-out");
    EXPECT_EQ(Convert(own, destination, word::wdFormatDocumentDefault), out.file("letter-out.docx"));
    EXPECT_TRUE(Exists(own));
    EXPECT_TRUE(Exists(out.path() / "letter_files"));
    EXPECT_TRUE(Exists(out.path() / "letter"));
}

// A file in a subfolder of the temporary folder counts as inside it: the file is deleted but the
// subfolder stays.
TEST_F(WordConversionTest, ASourceInASubfolderOfTheTemporaryFolderIsDeleted) {
    fs::create_directories(temp.path() / "777_Attachments");
    const std::string attachment = temp.file("777_Attachments/notes.rtf");
    test::WriteAll(attachment, "{\\rtf1 notes}");
    std::string destination = out.file("notes");
    EXPECT_EQ(Convert(attachment, destination, word::wdFormatPDF), out.file("notes.pdf"));
    EXPECT_FALSE(Exists(attachment));
    EXPECT_TRUE(Exists(temp.path() / "777_Attachments"));
}

TEST_F(WordConversionTest, APathThatOnlyLooksLikeTheTemporaryFolderIsNotInIt) {
    // The temporary folder's name followed by more text is a folder beside it, not inside it.
    const fs::path beside = temp.path().string() + "-beside";
    fs::create_directories(beside);
    const std::string own = PlaceMail(beside, "99");
    std::string destination = out.file("x");
    // The result is not checked here; only the source's survival matters.
    Convert(own, destination, word::wdFormatPDF);
    EXPECT_TRUE(Exists(own));
    // Removed by hand because this folder lies outside the test's temporary folders.
    fs::remove_all(beside);
}

}  // namespace
}  // namespace pw
