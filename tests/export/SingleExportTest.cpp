#include <gtest/gtest.h>

#include <set>

#include "export/SingleExport.h"
#include "shared/FileNames.h"
#include "tests/export/ExportBed.h"
#include "tests/support/CaseName.h"
#include "tests/support/SpaceMarker.h"

namespace pw {
namespace {

namespace fs = std::filesystem;

constexpr const char* kOverwriteQuestion = "' already exists!\r\n\r\nDo you want to overwrite it?";

class SingleExportTest : public test::ExportBed {
protected:
    SingleExportTest() { fs::create_directories(Out()); }

    // The output folder, with two spaces in its name.
    fs::path Out() const { return temp.path() / "My  Files"; }

    // Always starts the executable.
    std::string Export(const std::shared_ptr<outlook::Item>& item, std::int16_t format = 17,
                       SaveDocumentOptions options = {}) {
        options.startProcessing = true;
        return SaveDocumentFromSpecfiedPath(so, item, (Out() / "Report").string(), format, options,
                                            attachmentTempFolder);
    }

    std::string attachmentTempFolder = "unchanged";
};

TEST_F(SingleExportTest, TheChosenFileIsExportedAndTheExecutableStartedWithItsCommandLine) {
    auto item = Chart();
    Draw({{12345, test::kHtmlNumber}});
    responder.chooseFile((Out() / "Report.PDF").string());
    EXPECT_EQ(SaveOutlookItemToWordDocuments(so, item, 17, false), Temp("12345.htm"));
    EXPECT_TRUE(responder.boxes.empty());
    EXPECT_EQ(Started(), std::vector<std::string>{test::EncodeSpaces(Temp("12345.htm")) + " " + test::EncodeSpaces(Out() / "Report") +
                                                  " 17 0 "});
    EXPECT_FALSE(reported());
}

TEST_F(SingleExportTest, AnotherFormatsExtensionStaysInTheName) {
    auto item = Chart();
    Draw({{12345, test::kHtmlNumber}});
    responder.chooseFile((Out() / "Report.doc").string());
    SaveOutlookItemToWordDocuments(so, item, 17, false);
    EXPECT_EQ(Started(), std::vector<std::string>{test::EncodeSpaces(Temp("12345.htm")) + " " + test::EncodeSpaces(Out() / "Report.doc") +
                                                  " 17 0 "});
}

enum class Answer { Yes, No, Cancel };

struct OverwriteCase {
    const char* name;
    Answer answer;
    std::vector<std::string> started;  // destinations, relative to the output folder
    int dialogs;
};

void PrintTo(const OverwriteCase& c, std::ostream* os) { *os << c.name; }

class OverwriteTest : public SingleExportTest, public testing::WithParamInterface<OverwriteCase> {};

TEST_P(OverwriteTest, AnExistingOutputIsAskedAbout) {
    const auto& c = GetParam();
    auto item = Chart();
    Draw({{12345, test::kHtmlNumber}});
    test::WriteAll(Out() / "Report.pdf", "the older export");
    responder.chooseFile((Out() / "Report.pdf").string());
    responder.chooseFile((Out() / "Other.pdf").string());
    responder.answer(c.answer == Answer::Yes  ? forms::MsgBoxResult::Yes
                     : c.answer == Answer::No ? forms::MsgBoxResult::No
                                              : forms::MsgBoxResult::Cancel);
    const std::string html = SaveOutlookItemToWordDocuments(so, item, 17, false);

    ASSERT_EQ(responder.boxes.size(), 1u);
    EXPECT_EQ(responder.boxes[0].prompt, std::string("'Report.pdf") + kOverwriteQuestion);
    EXPECT_EQ(responder.boxes[0].style, forms::vbYesNoCancel + forms::vbQuestion);
    EXPECT_EQ(responder.boxes[0].title, "Parchwise for Outlook");
    EXPECT_EQ(static_cast<int>(responder.fileRequests.size()), c.dialogs);

    std::vector<std::string> expected;
    for (const auto& destination : c.started)
        expected.push_back(test::EncodeSpaces(Temp("12345.htm")) + " " + test::EncodeSpaces(Out() / destination) + " 17 0 ");
    EXPECT_EQ(Started(), expected);
    EXPECT_EQ(html, c.started.empty() ? "" : Temp("12345.htm"));
    EXPECT_EQ(test::ReadAll(Out() / "Report.pdf"), "the older export");
    if (c.started.empty()) {
        // Nothing written: no item HTML in the temporary folder, nothing beside the output.
        EXPECT_EQ(test::FilesIn(temp.path()), std::set<std::string>{"My  Files"});
        EXPECT_EQ(test::FilesIn(Out()), std::set<std::string>{"Report.pdf"});
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, OverwriteTest,
                         testing::Values(OverwriteCase{"YesKeepsTheName", Answer::Yes, {"Report"}, 1},
                                         OverwriteCase{"NoAsksAgain", Answer::No, {"Other"}, 2},
                                         OverwriteCase{"CancelEnds", Answer::Cancel, {}, 1}),
                         ::pw::test::CaseName());

TEST_F(SingleExportTest, ACancelledDialogOrAFormatWithoutFilterExportsNothing) {
    auto item = Chart();
    responder.chooseFile(std::nullopt);
    EXPECT_EQ(SaveOutlookItemToWordDocuments(so, item, 17, false), "");
    EXPECT_EQ(SaveOutlookItemToWordDocuments(so, item, 5, false), "");
    EXPECT_EQ(responder.fileRequests.size(), 1u);
    EXPECT_EQ(SaveOutlookItemToWordDocuments(so, nullptr, 17, false), "");
    EXPECT_EQ(responder.fileRequests.size(), 1u);
    EXPECT_TRUE(Started().empty());
    EXPECT_EQ(test::FilesIn(temp.path()), std::set<std::string>{"My  Files"});
}

TEST_F(SingleExportTest, PdfWithAttachmentConversionHandsOverAFreshTemporaryAttachmentsFolder) {
    auto item = Chart();
    settings().intExportAttachmentsToPDF = 1;
    // The first number drawn for the attachments names a folder that exists: drawn again.
    fs::create_directory(Temp("1234567_Attachments"));
    Draw({{12345, test::kHtmlNumber}, {1234567, test::kTempAttachments}, {2345678, test::kTempAttachments}});
    EXPECT_EQ(Export(item), Temp("12345.htm"));
    const std::string folder = Temp("2345678_Attachments/");
    EXPECT_EQ(attachmentTempFolder, folder);
    EXPECT_EQ(Started(), std::vector<std::string>{test::EncodeSpaces(Temp("12345.htm")) + " " + test::EncodeSpaces(Out() / "Report") +
                                                  " 17 0 " + test::EncodeSpaces(folder)});
    // Inline pictures are left out; hidden ones are not.
    EXPECT_EQ(test::FilesIn(Temp("2345678_Attachments")), std::set<std::string>{"Figures Q3.pdf"});
    EXPECT_TRUE(test::FilesIn(Temp("1234567_Attachments")).empty());
}

TEST_F(SingleExportTest, TwoExportsDrawingTheSameNumbersStillGetTheirOwnTemporaryFiles) {
    auto chart = Chart();
    settings().intExportAttachmentsToPDF = 1;
    Draw({{12345, test::kHtmlNumber}, {1234567, test::kTempAttachments},
          {12345, test::kHtmlNumber}, {23456, test::kHtmlNumber},
          {1234567, test::kTempAttachments}, {2345678, test::kTempAttachments}});
    Export(chart);
    Export(chart, 17, {.forward = true});
    EXPECT_EQ(Started(), (std::vector<std::string>{
                             test::EncodeSpaces(Temp("12345.htm")) + " " + test::EncodeSpaces(Out() / "Report") + " 17 0 " +
                                 test::EncodeSpaces(Temp("1234567_Attachments/")),
                             test::EncodeSpaces(Temp("23456.htm")) + " " + test::EncodeSpaces(Out() / "Report") + " 17 -1 " +
                                 test::EncodeSpaces(Temp("2345678_Attachments/"))}));
    EXPECT_EQ(test::FilesIn(Temp("1234567_Attachments")), std::set<std::string>{"Figures Q3.pdf"});
    EXPECT_EQ(test::FilesIn(Temp("2345678_Attachments")), std::set<std::string>{"Figures Q3.pdf"});
    EXPECT_NE(test::ReadAll(Temp("12345.htm")).find("src=\"12345_files/image001.png\""), std::string::npos);
    EXPECT_NE(test::ReadAll(Temp("23456.htm")).find("src=\"23456_files/image001.png\""), std::string::npos);
    EXPECT_EQ(test::FilesIn(Temp("12345_files")), std::set<std::string>{"image001.png"});
    EXPECT_EQ(test::FilesIn(Temp("23456_files")), std::set<std::string>{"image001.png"});
}

TEST_F(SingleExportTest, WithoutAttachmentsNoTemporaryFolderIsMadeAndTheLineEndsWithASpace) {
    Put("plain.eml", test::ItemText("IPM.Note", "Plain"));
    StartOutlook();
    settings().intExportAttachmentsToPDF = 1;
    Draw({{12345, test::kHtmlNumber}, {1234567, test::kTempAttachments}});
    Export(Find("Plain"));
    EXPECT_EQ(attachmentTempFolder, "");
    EXPECT_EQ(Started(), std::vector<std::string>{test::EncodeSpaces(Temp("12345.htm")) + " " + test::EncodeSpaces(Out() / "Report") +
                                                  " 17 0 "});
    EXPECT_EQ(test::FilesIn(temp.path()), (std::set<std::string>{"12345.htm", "My  Files"}));
}

// A mail whose only attachment is the logo its body shows: the attachment folders are made all the
// same, empty, and the executable is told of its own.
TEST_F(SingleExportTest, AnItemWithNothingToSaveStillGetsItsAttachmentFolders) {
    Put("logo.eml", test::MailWithParts("Logo only", {{"image001.png", "i", "image001.png@01DA"}},
                                        "<p>Kind regards</p><p><img src=\"cid:image001.png@01DA\"></p>"));
    StartOutlook();
    settings().intExportAttachmentsToPDF = 1;
    settings().intSaveAttachments = 1;
    settings().intExcludeInlineImages = 1;
    Draw({{12345, test::kHtmlNumber}, {1234567, test::kTempAttachments}});
    Export(Find("Logo only"));
    const std::string folder = Temp("1234567_Attachments/");
    EXPECT_EQ(attachmentTempFolder, folder);
    EXPECT_EQ(Started(), std::vector<std::string>{test::EncodeSpaces(Temp("12345.htm")) + " " +
                                                  test::EncodeSpaces(Out() / "Report") + " 17 0 " +
                                                  test::EncodeSpaces(folder)});
    EXPECT_TRUE(test::FilesIn(Temp("1234567_Attachments")).empty());
    EXPECT_EQ(test::FilesIn(Out()), std::set<std::string>{"Report_Attachments"});
    EXPECT_TRUE(test::FilesIn(Out() / "Report_Attachments").empty());
    EXPECT_FALSE(reported());
}

TEST_F(SingleExportTest, OtherFormatsAndConversionOffHandOverNoAttachmentsFolder) {
    auto item = Chart();
    settings().intExportAttachmentsToPDF = 1;
    Draw({{12345, test::kHtmlNumber}});
    Export(item, 16);
    settings().intExportAttachmentsToPDF = 0;
    Draw({{23456, test::kHtmlNumber}});
    Export(item, 17, {.forward = true});
    EXPECT_EQ(attachmentTempFolder, "unchanged");
    EXPECT_EQ(Started(), (std::vector<std::string>{
                             test::EncodeSpaces(Temp("12345.htm")) + " " + test::EncodeSpaces(Out() / "Report") + " 16 0 ",
                             test::EncodeSpaces(Temp("23456.htm")) + " " + test::EncodeSpaces(Out() / "Report") + " 17 -1 "}));
}

struct BesideCase {
    const char* name;
    bool forward, automatic, skip, excludeForAuto;
    bool saved;
};

void PrintTo(const BesideCase& c, std::ostream* os) { *os << c.name; }

class BesideOutputTest : public SingleExportTest, public testing::WithParamInterface<BesideCase> {};

TEST_P(BesideOutputTest, AttachmentsAreSavedBesideTheOutputAsTheSettingsSay) {
    const auto& c = GetParam();
    auto item = Chart();
    settings().intSaveAttachments = 1;
    settings().intExcludeInlineImages = 1;
    settings().intExcludeAttachmentsOutputForAuto = c.excludeForAuto ? 1 : 0;
    Export(item, 17, {.forward = c.forward, .automatic = c.automatic, .skipAttachments = c.skip});
    ASSERT_EQ(Started().size(), 1u);
    if (c.saved) {
        EXPECT_EQ(test::FilesIn(Out()), std::set<std::string>{"Report_Attachments"});
        EXPECT_EQ(test::FilesIn(Out() / "Report_Attachments"), std::set<std::string>{"Figures Q3.pdf"});
    } else {
        EXPECT_TRUE(test::FilesIn(Out()).empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BesideOutputTest,
                         testing::Values(BesideCase{"Export", false, false, false, false, true},
                                         BesideCase{"Forward", true, false, false, false, false},
                                         BesideCase{"Skipped", false, false, true, false, false},
                                         BesideCase{"AutomaticExcluded", false, true, false, true, false},
                                         BesideCase{"AutomaticIncluded", false, true, false, false, true},
                                         BesideCase{"ExcludedOnlyForAutomatic", false, false, false, true, true}),
                         ::pw::test::CaseName());

TEST_F(SingleExportTest, AnExistingAttachmentsFolderBesideTheOutputIsKeptUnlessReplaced) {
    auto item = Chart();
    settings().intSaveAttachments = 1;
    fs::create_directory(Out() / "Report_Attachments");
    test::WriteAll(Out() / "Report_Attachments" / "old.pdf", "old");
    Draw({{12345, test::kHtmlNumber}, {4321, test::kFourDigits}});
    Export(item);
    EXPECT_EQ(test::FilesIn(Out() / "Report_Attachments"), std::set<std::string>{"old.pdf"});
    EXPECT_EQ(test::FilesIn(Out() / "Report_Attachments4321"), (std::set<std::string>{"Figures Q3.pdf", "image001.png"}));

    Export(item, 17, {.replaceAttachmentsFolder = true});
    EXPECT_EQ(test::FilesIn(Out() / "Report_Attachments"), (std::set<std::string>{"Figures Q3.pdf", "image001.png"}));
}

TEST_F(SingleExportTest, AnItemOutlookCannotSaveStartsNothingAndSavesNoAttachments) {
    auto item = Chart();
    settings().intSaveAttachments = 1;
    settings().intExportAttachmentsToPDF = 1;
    sim->FailNext("Item.SaveAs", Err(-2147467259, "The operation failed.", "Microsoft Outlook"));
    EXPECT_EQ(Export(item), "");
    EXPECT_TRUE(Started().empty());
    EXPECT_TRUE(test::FilesIn(Out()).empty());
    EXPECT_EQ(test::FilesIn(temp.path()), std::set<std::string>{"My  Files"});
    EXPECT_EQ(attachmentTempFolder, "unchanged");
    EXPECT_FALSE(reported());
}

TEST_F(SingleExportTest, AnEmptyDestinationDoesNothing) {
    auto item = Chart();
    EXPECT_EQ(SaveDocumentFromSpecfiedPath(so, item, "", 17, {.startProcessing = true}, attachmentTempFolder), "");
    EXPECT_TRUE(Started().empty());
    EXPECT_EQ(test::FilesIn(temp.path()), std::set<std::string>{"My  Files"});
}

TEST_F(SingleExportTest, WithoutStartingTheExecutableOnlyTheHtmlIsMade) {
    auto item = Chart();
    Draw({{12345, test::kHtmlNumber}});
    EXPECT_EQ(SaveDocumentFromSpecfiedPath(so, item, (Out() / "Report").string(), 17, {}, attachmentTempFolder),
              Temp("12345.htm"));
    EXPECT_TRUE(Started().empty());
}

TEST_F(SingleExportTest, AMissingExecutableIsToldAndTheAttachmentsAreStillSaved) {
    auto item = Chart();
    settings().intSaveAttachments = 1;
    fs::remove(own.file("QLXParchwise"));
    Export(item);
    ASSERT_EQ(responder.boxes.size(), 1u);
    EXPECT_EQ(responder.boxes[0].prompt, "Exception occured when running the file " + own.file("QLXParchwise") + "\r\n");
    EXPECT_EQ(test::FilesIn(Out()), std::set<std::string>{"Report_Attachments"});
}

struct ForwardNameCase {
    const char* name;
    std::string subject;
    std::string expected;
};

void PrintTo(const ForwardNameCase& c, std::ostream* os) { *os << c.name; }

class ForwardNameTest : public test::ExportBed, public testing::WithParamInterface<ForwardNameCase> {};

TEST_P(ForwardNameTest, TheSubjectCleanedOrAttachmentAndThreeDigits) {
    Put("item.eml", test::ItemText("IPM.Note", GetParam().subject));
    StartOutlook();
    Draw({{123, test::kThreeDigits}});
    auto items = so.objNameSpace->Folders()->Item("Mailbox - Anna Berg")->Folders()->Item("Inbox")->Items();
    ASSERT_EQ(items->Count(), 1);
    EXPECT_EQ(GetAttachmentForwardName(so, items->Item(1)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Subjects, ForwardNameTest,
    testing::Values(ForwardNameCase{"Reply", "Re: Q&A <notes>", "Re QA notes"},
                    ForwardNameCase{"OnlyIllegal", "???", "Attachment123"},
                    ForwardNameCase{"Empty", "", "Attachment123"}, ForwardNameCase{"Blanks", "\"  \"", "  "},
                    ForwardNameCase{"NonAscii", "Quartalszahlen für Q3", "Quartalszahlen für Q3"},
                    ForwardNameCase{"OnlyControlCharacters", "\x01\x02", "Attachment123"},
                    ForwardNameCase{"Long", std::string(250, 'R'), std::string(kMaxCleanNameBytes, 'R')}),
    ::pw::test::CaseName());

}  // namespace
}  // namespace pw
