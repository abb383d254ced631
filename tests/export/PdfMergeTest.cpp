#include <gtest/gtest.h>

#include <set>

#include "export/PdfMerge.h"
#include "platform/launcher/ArgumentText.h"
#include "shared/SpacePlaceholder.h"
#include "tests/export/ExportBed.h"
#include "tests/export/PageItem.h"
#include "tests/support/CaseName.h"
#include "tests/support/SpaceMarker.h"

namespace pw {
namespace {

namespace fs = std::filesystem;

constexpr const char* kOverwriteQuestion = "' already exists!\r\n\r\nDo you want to overwrite it?";

// Three mails in the inbox; the temporary folder's path holds spaces, the output folder its own.
class PdfMergeTest : public test::ExportBed {
protected:
    PdfMergeTest() {
        // The temporary folder is private, as the file-system object insists.
        fs::create_directories(Tmp());
        fs::permissions(Tmp(), fs::perms::owner_all);
        fs::create_directories(Out());
        fso = std::make_shared<test::ScriptedFileSystemObject>(Tmp().string());
        for (const char* subject : {"Alpha", "Beta", "Gamma"})
            Put(std::string(subject) + ".eml", test::ItemText("IPM.Note", subject));
        PutFixture("Chart for Q3.eml");
        StartOutlook();
    }

    fs::path Tmp() const { return temp.path() / "my temp"; }
    fs::path Tmp(const std::string& name) const { return Tmp() / name; }
    fs::path Out() const { return temp.path() / "Out"; }
    fs::path Out(const std::string& name) const { return Out() / name; }

    std::shared_ptr<outlook::Selection> Selection(std::vector<std::shared_ptr<outlook::Item>> items) {
        sim->Select(std::move(items));
        return so.objOutlookApp->ActiveExplorer()->Selection();
    }
    std::shared_ptr<outlook::Selection> Selection(std::initializer_list<const char*> subjects) {
        std::vector<std::shared_ptr<outlook::Item>> items;
        for (const char* subject : subjects) items.push_back(Find(subject));
        return Selection(items);
    }

    // The job file named by the only start of the executable.
    fs::path StartedJob() const {
        const auto lines = Started();
        if (lines.size() != 1) return {};
        return DecodeSpaces(launcher::SplitArguments(lines[0]).at(0));
    }
    std::string StartedJobText() const { return test::ReadAll(StartedJob()); }

    // Every value of the element in the job, in order: the empty text for an element without content.
    static std::vector<std::string> Values(const std::string& job, const std::string& element) {
        std::vector<std::string> values;
        const std::string open = "<" + element + ">", empty = "<" + element + "/>", close = "</" + element + ">";
        for (std::size_t at = 0;;) {
            const auto full = job.find(open, at), bare = job.find(empty, at);
            if (full == std::string::npos && bare == std::string::npos) return values;
            if (bare < full) {
                values.emplace_back();
                at = bare + empty.size();
            } else {
                const auto end = job.find(close, full);
                values.push_back(job.substr(full + open.size(), end - full - open.size()));
                at = end + close.size();
            }
        }
    }

    void ExpectNothingStarted() {
        EXPECT_TRUE(Started().empty());
        // No job and no item page was left in the temporary folder.
        EXPECT_TRUE(test::FilesIn(Tmp()).empty());
    }
};

TEST_F(PdfMergeTest, TheJobOfAMergeIsWrittenByteForByte) {
    // The second item cannot be saved: its entry stays, without source.
    auto selection = Selection({Find("Alpha"), test::PageItem::Refusing("Beta"), Find("Gamma")});
    Draw({{4711, test::kFourDigits}, {11111, test::kHtmlNumber}, {22222, test::kHtmlNumber},
          {33333, test::kHtmlNumber}, {54321, test::kHtmlNumber}});
    responder.chooseFile(Out("Report.pdf").string());

    MergeItemsInOnePDF(so, selection, {});

    const std::string tmp = Tmp().string(), out = Out().string();
    EXPECT_EQ(Started(), std::vector<std::string>{test::EncodeSpaces(Tmp("54321.xml")) + " 0 1 0"});
    EXPECT_EQ(StartedJobText(),
              "<DocumentProcess>"
              "<ConvertFile><Format>17</Format><SourceFile>" + tmp + "/11111.htm</SourceFile>"
              "<DestinationFile>" + tmp + "/Documents_47111</DestinationFile><AttachmentTempFolder/>"
              "<Subject>Alpha</Subject></ConvertFile>"
              "<ConvertFile><Format>17</Format><SourceFile/>"
              "<DestinationFile>" + tmp + "/Documents_47112</DestinationFile><AttachmentTempFolder/>"
              "<Subject>Beta</Subject></ConvertFile>"
              "<ConvertFile><Format>17</Format><SourceFile>" + tmp + "/33333.htm</SourceFile>"
              "<DestinationFile>" + tmp + "/Documents_47113</DestinationFile><AttachmentTempFolder/>"
              "<Subject>Gamma</Subject></ConvertFile>"
              "<PDFFilePath>" + out + "/Report</PDFFilePath>"
              "</DocumentProcess>");
    EXPECT_EQ(test::FilesIn(Tmp()), (std::set<std::string>{"11111.htm", "33333.htm", "54321.xml"}));
    EXPECT_TRUE(responder.boxes.empty());
    EXPECT_FALSE(reported());
}

TEST_F(PdfMergeTest, ASelectionNumbersItsEntriesAndASingleItemHasTheStemAlone) {
    Draw({{4711, test::kFourDigits}, {11111, test::kHtmlNumber}, {54321, test::kHtmlNumber}});
    responder.chooseFile(Out("One.pdf").string());
    MergeItemsInOnePDF(so, Selection({"Alpha"}), {});
    EXPECT_EQ(Values(StartedJobText(), "DestinationFile"), std::vector<std::string>{Tmp("Documents_47111").string()});

    launcher->calls_.clear();
    fs::remove(Tmp("54321.xml"));
    Draw({{4712, test::kFourDigits}, {22222, test::kHtmlNumber}, {54321, test::kHtmlNumber}});
    MergeItemsInOnePDF(so, Find("Beta"), {.append = true, .pdfPath = Out("Existing.pdf").string()});
    EXPECT_EQ(Values(StartedJobText(), "DestinationFile"), std::vector<std::string>{Tmp("Documents_4712").string()});
    EXPECT_EQ(Values(StartedJobText(), "SourceFile"), std::vector<std::string>{Tmp("22222.htm").string()});
}

enum class Answer { Yes, No, Cancel };

struct OverwriteCase {
    const char* name;
    const char* typed;  // the name typed in the first dialog
    Answer answer;
    std::string pdfFilePath;  // relative to the output folder; empty: nothing started
    int dialogs;
};

void PrintTo(const OverwriteCase& c, std::ostream* os) { *os << c.name; }

class PdfMergeOverwriteTest : public PdfMergeTest, public testing::WithParamInterface<OverwriteCase> {};

TEST_P(PdfMergeOverwriteTest, AnExistingPdfIsAskedAbout) {
    const auto& c = GetParam();
    test::WriteAll(Out("Report.pdf"), "the user's PDF");
    Draw({{4711, test::kFourDigits}, {11111, test::kHtmlNumber}, {22222, test::kHtmlNumber},
          {54321, test::kHtmlNumber}});
    responder.chooseFile(Out(c.typed).string());
    responder.chooseFile(Out("Other.pdf").string());
    responder.answer(c.answer == Answer::Yes  ? forms::MsgBoxResult::Yes
                     : c.answer == Answer::No ? forms::MsgBoxResult::No
                                              : forms::MsgBoxResult::Cancel);

    MergeItemsInOnePDF(so, Selection({"Alpha", "Beta"}), {});

    ASSERT_EQ(responder.boxes.size(), 1u);
    EXPECT_EQ(responder.boxes[0].prompt, std::string("'Report.pdf") + kOverwriteQuestion);
    EXPECT_EQ(responder.boxes[0].style, forms::vbYesNoCancel + forms::vbQuestion);
    EXPECT_EQ(responder.boxes[0].title, "Parchwise for Outlook");
    EXPECT_EQ(static_cast<int>(responder.fileRequests.size()), c.dialogs);
    EXPECT_EQ(responder.fileRequests[0].filter, std::string("Portable Document (*.pdf)\0*.pdf", 31));
    if (c.pdfFilePath.empty()) {
        ExpectNothingStarted();
    } else {
        EXPECT_EQ(Values(StartedJobText(), "PDFFilePath"), std::vector<std::string>{Out(c.pdfFilePath).string()});
    }
    // The existing PDF is the executable's to replace, never the add-in's.
    EXPECT_EQ(test::ReadAll(Out("Report.pdf")), "the user's PDF");
    EXPECT_FALSE(reported());
}

INSTANTIATE_TEST_SUITE_P(Answers, PdfMergeOverwriteTest,
                         testing::Values(OverwriteCase{"YesKeepsTheName", "Report.pdf", Answer::Yes, "Report", 1},
                                         OverwriteCase{"TypedWithoutExtension", "Report", Answer::Yes, "Report", 1},
                                         OverwriteCase{"UpperCaseExtension", "Report.PDF", Answer::Yes, "Report", 1},
                                         OverwriteCase{"NoAsksAgain", "Report.pdf", Answer::No, "Other", 2},
                                         OverwriteCase{"CancelEnds", "Report.pdf", Answer::Cancel, "", 1}),
                         ::pw::test::CaseName());

TEST_F(PdfMergeTest, OutlookQuittingDuringAYieldEndsTheMergeWithoutTouchingWhatWasReleased) {
    responder.chooseFile(Out("Report.pdf").string());
    int turns = 0;
    // At the second yield, what the add-in's shutdown does when Outlook quits.
    std::function<void()> turn = [&] {
        if (++turns < 2) return sim->Post(turn);
        so.objOutlookApp.reset();
        so.objNameSpace.reset();
        so.objSettings.reset();
        so.objFSO.reset();
    };
    sim->Post(turn);

    EXPECT_EQ(MergeItemsInOnePDF(so, Selection({"Alpha", "Beta", "Gamma"}), {}), "");

    EXPECT_TRUE(Started().empty());
    EXPECT_FALSE(so.objFSO);
    EXPECT_FALSE(reported());
}

TEST_F(PdfMergeTest, ACancelledSaveDialogWritesNothing) {
    responder.chooseFile(std::nullopt);
    MergeItemsInOnePDF(so, Selection({"Alpha", "Beta"}), {});
    EXPECT_EQ(responder.fileRequests.size(), 1u);
    ExpectNothingStarted();
    EXPECT_FALSE(reported());
}

TEST_F(PdfMergeTest, AttachMergedGoesToAFreshTemporaryNameWithoutDialogOrAttachmentsBesideIt) {
    settings().intSaveAttachments = 1;
    // A merged PDF of the first number drawn is still in the temporary folder: drawn again.
    test::WriteAll(Tmp("MergedDocuments3_123.pdf"), "an earlier forward");
    Draw({{123, test::kThreeDigits}, {456, test::kThreeDigits}, {4711, test::kFourDigits}, {11111, test::kHtmlNumber},
          {22222, test::kHtmlNumber}, {33333, test::kHtmlNumber}, {54321, test::kHtmlNumber}});

    MergeItemsInOnePDF(so, Selection({"Alpha", "Chart for Q3", "Gamma"}), {.forward = true});

    EXPECT_TRUE(responder.fileRequests.empty());
    EXPECT_EQ(Started(), std::vector<std::string>{test::EncodeSpaces(Tmp("54321.xml")) + " -1 1 0"});
    EXPECT_EQ(Values(StartedJobText(), "PDFFilePath"), std::vector<std::string>{Tmp("MergedDocuments3_456").string()});
    EXPECT_EQ(test::FilesIn(Tmp()), (std::set<std::string>{"11111.htm", "22222.htm", "22222_files", "33333.htm",
                                                           "54321.xml", "MergedDocuments3_123.pdf"}));
    EXPECT_FALSE(reported());
}

struct AppendCase {
    const char* name;
    const char* given;                  // the caller's PDF path, relative to the output folder
    std::optional<std::string> picked;  // the open dialog's answer, relative to the output folder
    std::string pdfFilePath;            // empty: nothing started
    int dialogs;
};

void PrintTo(const AppendCase& c, std::ostream* os) { *os << c.name; }

class PdfAppendTest : public PdfMergeTest, public testing::WithParamInterface<AppendCase> {};

TEST_P(PdfAppendTest, TheItemsGoAfterTheGivenOrPickedPdf) {
    const auto& c = GetParam();
    Draw({{4711, test::kFourDigits}, {11111, test::kHtmlNumber}, {22222, test::kHtmlNumber},
          {54321, test::kHtmlNumber}});
    responder.chooseFile(c.picked ? std::optional(Out(*c.picked).string()) : std::nullopt);
    MergeItemsInOnePDF(so, Selection({"Alpha", "Beta"}),
                       {.append = true, .pdfPath = *c.given ? Out(c.given).string() : ""});

    EXPECT_EQ(static_cast<int>(responder.fileRequests.size()), c.dialogs);
    if (c.dialogs > 0) {
        const auto& request = responder.fileRequests[0];
        EXPECT_FALSE(request.save);
        EXPECT_EQ(request.filter, std::string("Portable Document (*.pdf)\0*.pdf", 31));
        EXPECT_EQ(request.flags, 5);
    }
    if (c.pdfFilePath.empty()) {
        ExpectNothingStarted();
    } else {
        EXPECT_EQ(Started(), std::vector<std::string>{test::EncodeSpaces(Tmp("54321.xml")) + " 0 1 -1"});
        EXPECT_EQ(Values(StartedJobText(), "PDFFilePath"), std::vector<std::string>{Out(c.pdfFilePath).string()});
        EXPECT_EQ(Values(StartedJobText(), "DestinationFile").size(), 2u);
    }
    // An existing PDF is never asked about: the items are added to it.
    EXPECT_TRUE(responder.boxes.empty());
    EXPECT_FALSE(reported());
}

INSTANTIATE_TEST_SUITE_P(
    Targets, PdfAppendTest,
    testing::Values(AppendCase{"GivenPath", "Single.pdf", std::nullopt, "Single", 0},
                    AppendCase{"GivenPathUpperCase", "Single.PDF", std::nullopt, "Single", 0},
                    AppendCase{"PickedInTheOpenDialog", "", "Existing Report.pdf", "Existing Report", 1},
                    AppendCase{"OpenDialogCancelled", "", std::nullopt, "", 1}),
    ::pw::test::CaseName());

TEST_F(PdfMergeTest, AnEmptySelectionLeavesTheUsersPdfUntouched) {
    // A real PDF of three pages, as the user keeps it.
    const std::string pdf =
        "%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n2 0 obj<</Type/Pages/Count 3/Kids[3 0 R 4 0 R 5 0 R]"
        "/MediaBox[0 0 612 792]>>endobj\n3 0 obj<</Type/Page/Parent 2 0 R>>endobj\n4 0 obj<</Type/Page/Parent 2 0 R>>"
        "endobj\n5 0 obj<</Type/Page/Parent 2 0 R>>endobj\ntrailer<</Root 1 0 R>>\n%%EOF\n";
    test::WriteAll(Out("Existing Report.pdf"), pdf);
    responder.chooseFile(Out("Existing Report.pdf").string());
    MergeItemsInOnePDF(so, Selection(std::vector<std::shared_ptr<outlook::Item>>{}), {.append = true});
    EXPECT_EQ(responder.fileRequests.size(), 1u);
    ExpectNothingStarted();
    EXPECT_EQ(test::ReadAll(Out("Existing Report.pdf")), pdf);
    EXPECT_EQ(test::FilesIn(Out()), std::set<std::string>{"Existing Report.pdf"});
    EXPECT_FALSE(reported());
}

TEST_F(PdfMergeTest, AttachmentsGoBesideTheOutputIntoOneFolderAndForConversionIntoFreshOnes) {
    settings().intSaveAttachments = 1;
    settings().intExcludeInlineImages = 1;
    settings().intExportAttachmentsToPDF = 1;
    const auto chart = Find("Chart for Q3");
    Draw({{4711, test::kFourDigits}, {11111, test::kHtmlNumber}, {1111111, test::kTempAttachments},
          {22222, test::kHtmlNumber}, {2222222, test::kTempAttachments}, {3333, test::kFourDigits},
          {54321, test::kHtmlNumber}});
    responder.chooseFile(Out("Report.pdf").string());

    MergeItemsInOnePDF(so, Selection({chart, chart}), {});

    const std::string job = StartedJobText();
    EXPECT_EQ(Values(job, "AttachmentTempFolder"),
              (std::vector<std::string>{Tmp("1111111_Attachments/").string(), Tmp("2222222_Attachments/").string()}));
    EXPECT_EQ(test::FilesIn(Tmp("1111111_Attachments")), std::set<std::string>{"Figures Q3.pdf"});
    EXPECT_EQ(test::FilesIn(Tmp("2222222_Attachments")), std::set<std::string>{"Figures Q3.pdf"});
    // Both items share the one folder beside the output; the second attachment gets a new name.
    EXPECT_EQ(test::FilesIn(Out()), std::set<std::string>{"Report_Attachments"});
    EXPECT_EQ(test::FilesIn(Out("Report_Attachments")), (std::set<std::string>{"Figures Q3.pdf", "Figures Q3_3333.pdf"}));
    EXPECT_FALSE(reported());
}

TEST_F(PdfMergeTest, TakenTemporaryNamesAreDrawnAgain) {
    // An earlier merge's output still carries the stem 4711; a job of the number 54321 is pending.
    test::WriteAll(Tmp("Documents_47112.pdf"), "an earlier merge's page");
    test::WriteAll(Tmp("54321.xml"), "<DocumentProcess/>");
    Draw({{4711, test::kFourDigits}, {4712, test::kFourDigits}, {11111, test::kHtmlNumber},
          {54321, test::kHtmlNumber}, {65432, test::kHtmlNumber}});
    responder.chooseFile(Out("Report.pdf").string());
    MergeItemsInOnePDF(so, Selection({"Alpha"}), {});
    EXPECT_EQ(Started(), std::vector<std::string>{test::EncodeSpaces(Tmp("65432.xml")) + " 0 1 0"});
    EXPECT_EQ(Values(StartedJobText(), "DestinationFile"), std::vector<std::string>{Tmp("Documents_47121").string()});
    EXPECT_EQ(test::ReadAll(Tmp("54321.xml")), "<DocumentProcess/>");
}

TEST_F(PdfMergeTest, WithoutAnXmlLibraryTheFailureIsReportedAndNothingStarted) {
    for (const char* progId :
         {"MSXML2.DOMDocument.6.0", "MSXML2.DOMDocument.4.0", "MSXML2.DOMDocument.3.0", "MSXML2.DOMDocument"})
        RefuseClass(progId);
    responder.chooseFile(Out("Report.pdf").string());
    MergeItemsInOnePDF(so, Selection({"Alpha"}), {});
    ASSERT_EQ(responder.boxes.size(), 1u);
    EXPECT_EQ(responder.boxes[0].prompt, "There is a problem with the MS-XML library. Either it is corrupted or not installed!");
    expectReport("Main.MergeItemsInOnePDF", errnum::ObjectNotSet);
    ExpectNothingStarted();
}

}  // namespace
}  // namespace pw
