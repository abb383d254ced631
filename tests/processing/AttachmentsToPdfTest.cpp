#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "platform/launcher/ArgumentText.h"
#include "processing/AttachmentMergers.h"
#include "processing/AttachmentsToPdf.h"
#include "processing/TemporaryFiles.h"
#include "tests/processing/AttachmentsBed.h"
#include "tests/support/AttachmentsPdfMode.h"
#include "tests/support/CaseName.h"
#include "tests/support/SpaceMarker.h"

namespace pw {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using Names = std::set<std::string>;

class AttachmentsToPdfTest : public testing::Test, protected test::AttachmentsBed {
protected:
    std::string Convert(const std::string& document, std::int32_t format = 17, const std::string& merged = "") {
        return AttachmentsToPDF(run, document, attachments.string() + "/", format, merged);
    }
    std::string Out(const std::string& name) const { return (documents / name).string(); }
    std::string Temp(const std::string& name) const { return (temp.path() / name).string(); }
    std::vector<std::string> Converted() const {
        std::vector<std::string> names;
        for (const auto& call : converters.calls) names.push_back(fs::path(call.source).filename().string());
        return names;
    }
    // The arguments of the one merger started, joined back into its argument text.
    std::string MergerLine() const {
        const auto starts = MergerStarts();
        if (starts.size() != 1) return "(" + std::to_string(starts.size()) + " merger starts)";
        EXPECT_EQ(starts[0].program, own.file(kMerger));
        return launcher::JoinArguments(starts[0].args);
    }
    void Mode(std::int16_t mode, bool subfolder) {
        settings().intAttachmentsPDF = mode;
        settings().intOutputToSubFolder = subfolder ? 1 : 0;
    }
};

// --- when anything is done ------------------------------------------------------------------------

struct DecisionCase {
    const char* name;
    bool forward = false;
    std::int16_t exclude = 0;
    std::int16_t exportAttachments = 1;
    std::int32_t format = 17;
    enum class Folder { Filled, EmptyText, Missing } folder = Folder::Filled;
    enum class Document { Written, EmptyText, Missing } document = Document::Written;
    bool converts = true;
    friend void PrintTo(const DecisionCase& c, std::ostream* os) { *os << c.name; }
};

class AttachmentsToPdfDecisionTest : public AttachmentsToPdfTest, public testing::WithParamInterface<DecisionCase> {};

TEST_P(AttachmentsToPdfDecisionTest, ConvertsOnlyForAWrittenPdfWithTheSettingOn) {
    const DecisionCase& c = GetParam();
    Mode(0, false);
    run.gblnForward = c.forward;
    settings().intExcludeAttachmentPDFs = c.exclude;
    settings().intExportAttachmentsToPDF = c.exportAttachments;
    Attachment("Letter.docx");
    std::string document = Out("Mail.pdf");
    if (c.document == DecisionCase::Document::Written) Document();
    if (c.document == DecisionCase::Document::EmptyText) document.clear();
    std::string folder = attachments.string() + "/";
    if (c.folder == DecisionCase::Folder::EmptyText) folder.clear();
    if (c.folder == DecisionCase::Folder::Missing) folder = Temp("54321_Attachments/");

    const std::string result = AttachmentsToPDF(run, document, folder, c.format, "");

    if (c.converts) {
        EXPECT_EQ(result, Out("Letter.pdf"));
        EXPECT_THAT(Converted(), ElementsAre("Letter.docx"));
    } else {
        EXPECT_EQ(result, "");
        EXPECT_TRUE(converters.calls.empty());
        EXPECT_TRUE(fs::exists(attachments / "Letter.docx"));
    }
    EXPECT_EQ(std::count(fso->calls_.begin(), fso->calls_.end(), "CreateFolder"), 0);
    EXPECT_TRUE(MergerStarts().empty());
    EXPECT_FALSE(reported());
}

using Folder = DecisionCase::Folder;
using Doc = DecisionCase::Document;

INSTANTIATE_TEST_SUITE_P(
    Cases, AttachmentsToPdfDecisionTest,
    testing::Values(DecisionCase{"AllSet"},
                    DecisionCase{"Forwarded", true},
                    DecisionCase{"ForwardedAttachmentPDFsExcluded", true, 1, 1, 17, Folder::Filled, Doc::Written, false},
                    DecisionCase{"ExcludedNotForwarded", false, 1},
                    DecisionCase{"SettingOff", false, 0, 0, 17, Folder::Filled, Doc::Written, false},
                    DecisionCase{"XPS", false, 0, 1, 18, Folder::Filled, Doc::Written, false},
                    DecisionCase{"DOC", false, 0, 1, 0, Folder::Filled, Doc::Written, false},
                    DecisionCase{"NoAttachmentFolder", false, 0, 1, 17, Folder::EmptyText, Doc::Written, false},
                    DecisionCase{"AttachmentFolderMissing", false, 0, 1, 17, Folder::Missing, Doc::Written, false},
                    DecisionCase{"NoDocumentWritten", false, 0, 1, 17, Folder::Filled, Doc::EmptyText, false},
                    DecisionCase{"DocumentMissingOnDisk", false, 0, 1, 17, Folder::Filled, Doc::Missing, false}),
                         ::pw::test::CaseName());

// An item whose conversion wrote nothing must not get its attachments a folder at the root.
TEST_F(AttachmentsToPdfTest, NoDocumentMakesNoSubfolderAnywhere) {
    Mode(0, true);
    Attachment("Letter.docx");
    EXPECT_EQ(AttachmentsToPDF(run, "", attachments.string() + "/", 17, ""), "");
    EXPECT_TRUE(converters.calls.empty());
    EXPECT_EQ(std::count(fso->calls_.begin(), fso->calls_.end(), "CreateFolder"), 0);
    EXPECT_TRUE(fs::exists(attachments / "Letter.docx"));
}

TEST_F(AttachmentsToPdfTest, AFailedSubfolderCreationEndsSilentlyWithNothingConverted) {
    Mode(0, true);
    Attachment("Letter.docx");
    fso->FailNext("CreateFolder", Err(errnum::PermissionDenied, "Permission denied"));
    EXPECT_EQ(Convert(Document()), "");
    EXPECT_TRUE(converters.calls.empty());
    EXPECT_FALSE(reported());
}

// --- where the PDFs go ---------------------------------------------------------------------------

TEST_F(AttachmentsToPdfTest, ModeZeroWithSubfolderPutsThePdfsIntoANewFolderNamedAfterTheDocument) {
    Mode(0, true);
    Attachment("Letter.docx");
    Attachment("Scan Copy.pdf", "%PDF scan");

    const std::string result = Convert(Document());

    const fs::path folder = documents / "Mail_Attachments_PDF";
    EXPECT_EQ(result, (folder / "Letter.pdf").string() + "\r\n" + (folder / "Scan Copy.pdf").string());
    EXPECT_EQ(test::ReadAll(folder / "Scan Copy.pdf"), "%PDF scan");
    EXPECT_EQ(converters.calls.at(0).destination, (folder / "Letter").string());
    // The converter took its source; the PDF attachment and the folder stay.
    EXPECT_EQ(test::FilesIn(attachments), (Names{"Scan Copy.pdf"}));
}

TEST_F(AttachmentsToPdfTest, ASubfolderThatGetsNoPdfIsNotLeftBesideTheDocument) {
    Mode(0, true);
    Attachment("archive.zip");
    Attachment("Letter.docx");
    converters.producesNothing = {"Letter.docx"};

    EXPECT_EQ(Convert(Document()), "");

    EXPECT_EQ(test::FilesIn(documents), (Names{"Mail.pdf"}));
}

TEST_F(AttachmentsToPdfTest, ModeZeroWithoutSubfolderPutsThePdfsBesideTheDocument) {
    Mode(0, false);
    Attachment("Letter.docx");
    EXPECT_EQ(Convert(Document()), Out("Letter.pdf"));
    EXPECT_EQ(test::FilesIn(documents), (Names{"Letter.pdf", "Mail.pdf"}));
}

TEST_F(AttachmentsToPdfTest, AMergeJobPutsThePdfsBesideTheMergedPdfAndNamesTheMergedFileAfterTheItem) {
    Mode(1, true);
    Attachment("Letter.docx");
    const std::string item = Document("Item1.pdf");
    const std::string merged = Out("All Mail.pdf");

    EXPECT_EQ(Convert(item, 17, merged), Out("All Mail_Attachments_PDF/Item1_AttachmentsMerged.pdf"));

    EXPECT_EQ(test::ReadAll(documents / "All Mail_Attachments_PDF" / "Item1_AttachmentsMerged.pdf"), "PDF of Letter.docx");
}

// --- which converter ------------------------------------------------------------------------------

TEST_F(AttachmentsToPdfTest, EachSupportedTypeGoesToItsConverterInNameOrderAndOthersStay) {
    Mode(0, false);
    for (const char* name : {"Page.htm", "archive.zip", "Deck.PPTX", "Notes.TXT", "Photo.jpg", "Budget.xlsx", "Scan.pdf"})
        Attachment(name);
    const std::string document = Document();

    const std::string result = Convert(document);

    using Call = test::RecordingConverters::Call;
    const auto dest = [&](const char* base) { return Out(base); };
    EXPECT_THAT(converters.calls,
                ElementsAre(Call{"Excel", (attachments / "Budget.xlsx").string(), dest("Budget"), 17, false, "", "bytes"},
                            Call{"PowerPoint", (attachments / "Deck.PPTX").string(), dest("Deck"), 17, true, "", "bytes"},
                            Call{"Word", (attachments / "Notes.TXT").string(), dest("Notes"), 17, false, "", "bytes"},
                            Call{"Word", (attachments / "Page.htm").string(), dest("Page"), 17, false, "", "bytes"},
                            Call{"Image", (attachments / "Photo.jpg").string(), dest("Photo"), 17, false, "Photo.jpg",
                                 "bytes"}));
    EXPECT_EQ(result, Out("Budget.pdf") + "\r\n" + Out("Deck.pdf") + "\r\n" + Out("Notes.pdf") + "\r\n" +
                          Out("Page.pdf") + "\r\n" + Out("Photo.pdf") + "\r\n" + Out("Scan.pdf"));
    // The image route leaves its picture; the archive is no type of ours.
    EXPECT_EQ(test::FilesIn(attachments), (Names{"Photo.jpg", "Scan.pdf", "archive.zip"}));
}

TEST_F(AttachmentsToPdfTest, AConverterThatProducesNothingLeavesItsAttachmentOutOfTheList) {
    Mode(0, false);
    Attachment("A.docx");
    Attachment("B.docx");
    Attachment("C.docx");
    converters.producesNothing = {"B.docx"};
    EXPECT_EQ(Convert(Document()), Out("A.pdf") + "\r\n" + Out("C.pdf"));
}

// The image route re-saves pictures into the attachment folder: a file that appears there while
// the attachments are converted is not one of them.
TEST_F(AttachmentsToPdfTest, TheFolderIsListedOnceBeforeAnythingIsWrittenIntoIt) {
    Mode(0, false);
    Attachment("A.png");
    Attachment("B.docx");
    converters.duringImage = [&] { test::WriteAll(attachments / "A_resaved.jpg", "jpeg"); };

    EXPECT_EQ(Convert(Document()), Out("A.pdf") + "\r\n" + Out("B.pdf"));

    EXPECT_THAT(Converted(), ElementsAre("A.png", "B.docx"));
    EXPECT_EQ(std::count(fso->calls_.begin(), fso->calls_.end(), "GetFolderFiles"), 1);
    EXPECT_TRUE(fs::exists(attachments / "A_resaved.jpg"));
}

// --- names beside the output -----------------------------------------------------------------------

TEST_F(AttachmentsToPdfTest, ATakenNameGetsANumberAndATakenNumberIsDrawnAgain) {
    Mode(0, false);
    Attachment("Report.docx");
    Attachment("Report.xlsx");
    test::WriteAll(documents / "Report_111.pdf", "the user's own");
    // 0.0 draws 111 (taken), 0.5 draws 555.
    Draw({0.0, 0.5});

    EXPECT_EQ(Convert(Document()), Out("Report.pdf") + "\r\n" + Out("Report_555.pdf"));

    EXPECT_EQ(test::ReadAll(documents / "Report.pdf"), "PDF of Report.docx");
    EXPECT_EQ(test::ReadAll(documents / "Report_555.pdf"), "PDF of Report.xlsx");
    EXPECT_EQ(test::ReadAll(documents / "Report_111.pdf"), "the user's own");
}

TEST_F(AttachmentsToPdfTest, ACopiedPdfAttachmentNeverOverwritesAFileBesideTheOutput) {
    Mode(0, false);
    Attachment("Scan.pdf", "%PDF new scan");
    test::WriteAll(documents / "Scan.pdf", "older scan");
    test::WriteAll(documents / "Scan_998.pdf", "another");
    // 0.9999 draws 998 (taken), 0.25 draws 333.
    Draw({0.9999, 0.25});

    EXPECT_EQ(Convert(Document()), Out("Scan_333.pdf"));

    EXPECT_EQ(test::ReadAll(documents / "Scan_333.pdf"), "%PDF new scan");
    EXPECT_EQ(test::ReadAll(documents / "Scan.pdf"), "older scan");
    EXPECT_EQ(test::ReadAll(documents / "Scan_998.pdf"), "another");
    EXPECT_TRUE(fs::exists(attachments / "Scan.pdf"));
}

TEST_F(AttachmentsToPdfTest, WithEveryNumberTakenAConversionIsReportedAndNothingIsWrittenOver) {
    Mode(0, false);
    Attachment("Report.docx");
    test::WriteAll(documents / "Report.pdf", "mine");
    test::WriteAll(documents / "Report_111.pdf", "mine too");
    Draw({0.0});

    EXPECT_EQ(Convert(Document()), "");

    expectReport("Main.ConvertAttachmentsToPDF", errnum::FileAlreadyExists);
    EXPECT_TRUE(converters.calls.empty());
    EXPECT_EQ(test::ReadAll(documents / "Report.pdf"), "mine");
}

TEST_F(AttachmentsToPdfTest, APdfAttachmentThatCannotBeCopiedAddsNothingAndIsNotReported) {
    Mode(0, false);
    Attachment("A.pdf");
    Attachment("B.docx");
    fso->FailNext("CopyFile", Err(errnum::PermissionDenied, "Permission denied"));
    EXPECT_EQ(Convert(Document()), Out("B.pdf"));
    EXPECT_FALSE(reported());
}

// --- HTML attachments --------------------------------------------------------------------------

TEST_F(AttachmentsToPdfTest, StyleElementsOfAnHtmlAttachmentAreRemovedBeforeWordGetsIt) {
    Mode(0, false);
    settings().intIgnoreStylesInHTMLAttachment = 1;
    Attachment("Page.HTML", "<html><head><style type=\"text/css\"><!-- p{color:red} --></style></head><p>Hi</p></html>");
    Attachment("Notes.txt", "<style>kept</style>");

    Convert(Document());

    ASSERT_EQ(converters.calls.size(), 2u);
    EXPECT_EQ(converters.calls[1].sourceText, "<html><head></head><p>Hi</p></html>");
    EXPECT_EQ(converters.calls[0].sourceText, "<style>kept</style>");
}

TEST_F(AttachmentsToPdfTest, WithTheSettingOffHtmlAttachmentsKeepTheirStyles) {
    Mode(0, false);
    settings().intIgnoreStylesInHTMLAttachment = 0;
    Attachment("Page.htm", "<style>p{}</style><p>Hi</p>");
    Convert(Document());
    ASSERT_EQ(converters.calls.size(), 1u);
    EXPECT_EQ(converters.calls[0].sourceText, "<style>p{}</style><p>Hi</p>");
}

TEST_F(AttachmentsToPdfTest, AnHtmlAttachmentThatCannotBeReadIsNeverEmptied) {
    Mode(0, false);
    settings().intIgnoreStylesInHTMLAttachment = 1;
    Attachment("Page.htm", "<style>p{}</style><p>Hi</p>");
    fso->FailNext("OpenTextFile", Err(errnum::PermissionDenied, "Permission denied"));

    Convert(Document());

    ASSERT_EQ(converters.calls.size(), 1u);
    EXPECT_EQ(converters.calls[0].sourceText, "<style>p{}</style><p>Hi</p>");
    EXPECT_EQ(std::count(fso->calls_.begin(), fso->calls_.end(), "CreateTextFile"), 0);
}

// --- mode 1: one merged file --------------------------------------------------------------------

TEST_F(AttachmentsToPdfTest, ModeOneWithNoPdfGivesTheTargetButWritesNothingAndDeletesAnOldOne) {
    Mode(1, false);
    Attachment("archive.zip");
    test::WriteAll(documents / "Mail_AttachmentsMerged.pdf", "from an earlier run");

    EXPECT_EQ(Convert(Document()), Out("Mail_AttachmentsMerged.pdf"));

    EXPECT_FALSE(fs::exists(documents / "Mail_AttachmentsMerged.pdf"));
    EXPECT_TRUE(MergerStarts().empty());
    EXPECT_FALSE(AttachmentMergerStarted(run, Out("Mail.pdf")));
}

TEST_F(AttachmentsToPdfTest, ModeOneWithOneConvertedPdfCopiesItAsTheMergedFile) {
    Mode(1, false);
    Attachment("Letter.docx");
    Draw({0.5});

    EXPECT_EQ(Convert(Document()), Out("Mail_AttachmentsMerged.pdf"));

    // Converted in the temporary folder under a six-digit number, then copied.
    EXPECT_EQ(converters.calls.at(0).destination, Temp("Letter_555555"));
    EXPECT_EQ(test::ReadAll(documents / "Mail_AttachmentsMerged.pdf"), "PDF of Letter.docx");
    EXPECT_TRUE(MergerStarts().empty());
}

TEST_F(AttachmentsToPdfTest, ModeOneWithOnePdfAttachmentCopiesTheFileItself) {
    Mode(1, true);
    Attachment("Scan.pdf", "%PDF scan");
    EXPECT_EQ(Convert(Document()), Out("Mail_Attachments_PDF/Mail_AttachmentsMerged.pdf"));
    EXPECT_EQ(test::ReadAll(documents / "Mail_Attachments_PDF" / "Mail_AttachmentsMerged.pdf"), "%PDF scan");
    EXPECT_TRUE(MergerStarts().empty());
}

TEST_F(AttachmentsToPdfTest, ModeOneWithTwoPdfsStartsTheMergerWithTheItemPdfLast) {
    Mode(1, true);
    Attachment("Letter.docx");
    Attachment("Scan Copy.pdf");
    Draw({0.5});
    const std::string document = Document();

    EXPECT_EQ(Convert(document), Out("Mail_Attachments_PDF/Mail_AttachmentsMerged.pdf"));

    EXPECT_EQ(MergerLine(), test::EncodeSpaces(Temp("Letter_555555.pdf")) + "\r\n" + test::EncodeSpaces(attachments / "Scan Copy.pdf") +
                                ".PASSWORD " +
                                test::EncodeSpaces(documents / "Mail_Attachments_PDF" / "Mail_AttachmentsMerged.pdf") +
                                " 0 0 0 " + test::EncodeSpaces(documents / "Mail.pdf"));
    EXPECT_TRUE(AttachmentMergerStarted(run, document));
    // The merger reads them later: nothing the list names is gone.
    EXPECT_TRUE(fs::exists(temp.path() / "Letter_555555.pdf"));
    EXPECT_TRUE(fs::exists(attachments / "Scan Copy.pdf"));
}

// --- mode 2: appended to the document ------------------------------------------------------------

TEST_F(AttachmentsToPdfTest, ModeTwoWithoutAnyPdfGivesNothingAndStartsNoMerger) {
    Mode(2, true);
    Attachment("archive.zip");
    Attachment("Letter.docx");
    converters.producesNothing = {"Letter.docx"};
    const std::string document = Document();

    EXPECT_EQ(Convert(document), "");

    EXPECT_TRUE(MergerStarts().empty());
    EXPECT_FALSE(AttachmentMergerStarted(run, document));
    EXPECT_EQ(test::FilesIn(documents), (Names{"Mail.pdf"}));
}

TEST_F(AttachmentsToPdfTest, ModeTwoAppendsEvenOnePdfToTheDocumentAndMakesNoFolder) {
    Mode(2, true);
    Attachment("Scan.pdf");
    run.gblnForward = true;
    const std::string document = Document();

    EXPECT_EQ(Convert(document), document);

    EXPECT_EQ(MergerLine(), test::EncodeSpaces(attachments / "Scan.pdf") + ".PASSWORD " +
                                test::EncodeSpaces(documents / "Mail.pdf") + " -1 1 0 ");
    EXPECT_TRUE(AttachmentMergerStarted(run, document));
    EXPECT_FALSE(AttachmentMergerStarted(run, Out("Other.pdf")));
    EXPECT_EQ(test::FilesIn(documents), (Names{"Mail.pdf"}));
}

// RunApp tells the user; the run learns that no merger runs for the document.
TEST_F(AttachmentsToPdfTest, AMergerThatCannotStartIsNotCountedAsStarted) {
    Mode(2, false);
    Attachment("A.pdf");
    launcher->FailNext(Err(errnum::PermissionDenied, "Permission denied"));
    const std::string document = Document();

    EXPECT_EQ(Convert(document), document);

    EXPECT_FALSE(AttachmentMergerStarted(run, document));
    ASSERT_EQ(responder.boxes.size(), 1u);
    EXPECT_NE(responder.boxes[0].prompt.find("Exception occured when running the file"), std::string::npos);
}

TEST_F(AttachmentsToPdfTest, WithoutALauncherToLearnFromTheMergerStartIsReported) {
    Mode(2, false);
    Attachment("A.pdf");
    run.startedPrograms.reset();
    EXPECT_EQ(Convert(Document()), "");
    expectReport("Main.ConvertAttachmentsToPDF", errnum::ObjectNotSet);
    EXPECT_TRUE(MergerStarts().empty());
}

// --- an attachment folder of the user's ---------------------------------------------------------

// The bytes of every file directly inside a folder, by name.
std::map<std::string, std::string> Contents(const fs::path& folder) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::directory_iterator(folder)) contents[entry.path().filename().string()] = test::ReadAll(entry.path());
    return contents;
}

class UserAttachmentFolderTest : public AttachmentsToPdfTest, public testing::WithParamInterface<std::int16_t> {
protected:
    UserAttachmentFolderTest() {
        // As a user keeps attachments: a page with its own styles, a picture, a letter, a scan, an archive.
        mine = out.path() / "Saved attachments";
        fs::create_directories(mine);
        test::WriteAll(mine / "Notes.htm", "<html><head><style>p{color:red}</style></head><body><p>Notes</p></body></html>");
        test::WriteAll(mine / "Photo.png", "\x89PNG picture");
        test::WriteAll(mine / "Letter.rtf", "{\\rtf1 Letter}");
        test::WriteAll(mine / "Scan.pdf", "%PDF scan");
        test::WriteAll(mine / "archive.zip", "PK archive");
        settings().intIgnoreStylesInHTMLAttachment = 1;
    }

    fs::path mine;
};

TEST_P(UserAttachmentFolderTest, IsReadAndNeverChanged) {
    Mode(GetParam(), true);
    const auto before = Contents(mine);
    const std::string document = Document();

    const std::string result = AttachmentsToPDF(run, document, mine.string() + "/", 17, "");

    EXPECT_EQ(Contents(mine), before);
    ASSERT_EQ(Converted(), (std::vector<std::string>{"Letter.rtf", "Notes.htm", "Photo.png"}));
    for (const auto& call : converters.calls) {
        EXPECT_TRUE(call.source.starts_with(temp.path().string() + "/")) << call.source;
    }
    // The copy had its styles taken out before Word got it, as the attachment itself would have.
    EXPECT_EQ(converters.calls[1].sourceText.find("<style>p"), std::string::npos) << converters.calls[1].sourceText;
    EXPECT_FALSE(result.empty());
    EXPECT_TRUE(reports.empty()) << reports.front();
}

INSTANTIATE_TEST_SUITE_P(Modes, UserAttachmentFolderTest, testing::Values(0, 1, 2),
                         test::AttachmentsPdfModeName);

TEST_F(AttachmentsToPdfTest, TheCopiesOfAUsersFolderGoWhenTheRunEnds) {
    Mode(0, false);
    const fs::path mine = out.path() / "Saved attachments";
    fs::create_directories(mine);
    test::WriteAll(mine / "Letter.docx", "letter");

    AttachmentsToPDF(run, Document(), mine.string(), 17, "");
    ASSERT_EQ(run.runTemporaries.size(), 1u);
    EXPECT_TRUE(fs::is_directory(run.runTemporaries[0]));
    RemoveRunTemporaries(run);

    EXPECT_EQ(test::FilesIn(temp.path()), (Names{"12345_Attachments"}));
    EXPECT_EQ(test::FilesIn(mine), (Names{"Letter.docx"}));
}

// --- what is left when the run ends --------------------------------------------------------------

TEST_F(AttachmentsToPdfTest, TheAttachmentFolderGoesWhenTheRunEndsWithoutAMerger) {
    Mode(1, false);
    Attachment("Letter.docx");
    Attachment("archive.zip");
    run.runTemporaries.push_back(attachments.string() + "/");
    Convert(Document());

    RemoveRunTemporaries(run);

    // The one converted PDF became the merged file; the copy it was made from went with the rest.
    EXPECT_TRUE(fs::exists(documents / "Mail_AttachmentsMerged.pdf"));
    EXPECT_TRUE(test::FilesIn(temp.path()).empty()) << *test::FilesIn(temp.path()).begin();
}

TEST_F(AttachmentsToPdfTest, WhatAMergerReadsStaysForItAndTheRestGoesWhenTheRunEnds) {
    Mode(2, false);
    Attachment("Letter.docx");
    Attachment("Scan.pdf");
    Attachment("archive.zip");
    Draw({0.5});
    run.runTemporaries.push_back(attachments.string() + "/");
    Convert(Document());
    ASSERT_EQ(MergerStarts().size(), 1u);

    RemoveRunTemporaries(run);

    EXPECT_EQ(test::FilesIn(temp.path()), (Names{"12345_Attachments", "Letter_555555.pdf"}));
    EXPECT_EQ(test::FilesIn(attachments), (Names{"Scan.pdf"}));
}

}  // namespace
}  // namespace pw
