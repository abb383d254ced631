#include "export/DocumentMerge.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/export/MergeBed.h"
#include "tests/export/PageItem.h"
#include "tests/support/CaseName.h"
#include "tests/support/SpaceMarker.h"

namespace pw {
namespace {

namespace fs = std::filesystem;

constexpr std::int16_t kDocx = 16;

// Pages as Outlook writes a mail saved as HTML: a head of its own, a body tag with attributes, Word's
// quoted style values, and pictures in the folder named after the page.
const std::string kFiguresPage =
    "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\">\n"
    "<head>\n<meta http-equiv=Content-Type content=\"text/html; charset=utf-8\">\n"
    "<style><!-- p.MsoNormal {font-family:\"Calibri\",sans-serif;} --></style>\n</head>\n"
    "<body lang=EN-US link=\"#0563C1\">\n"
    "<p class=MsoNormal><span style='font-family:\"Calibri\",sans-serif'>The \"final\" figures:</span></p>\n"
    "<p class=MsoNormal><img width=320 height=200 src=\"{files}/image001.png\" alt=\"Chart\"></p>\n"
    "</body>\n</html>\n";
const std::string kChartPage =
    "<html>\n<head>\n<meta http-equiv=Content-Type content=\"text/html; charset=utf-8\">\n</head>\n<body>\n"
    "<p class=MsoNormal>Anbei die Größe:</p>\n"
    "<p class=MsoNormal><img src=\"{files}/my%20chart.png\"><img src=\"{files}/image001.png\"></p>\n"
    "</body>\n</html>\n";
const std::string kPlainPage = "<html>\n<body>\n<p>Thanks, Carl</p>\n</body>\n</html>\n";

class DocumentMergeTest : public test::MergeBed {
protected:
    DocumentMergeTest() {
        PutFixture("Chart for Q3.eml");
        StartOutlook();
    }

    static std::shared_ptr<outlook::Item> Figures() {
        return std::make_shared<test::PageItem>("Figures", kFiguresPage,
                                                std::map<std::string, std::string>{{"image001.png", "figures png"}});
    }
    static std::shared_ptr<outlook::Item> Chart() {
        return std::make_shared<test::PageItem>(
            "Chart", kChartPage,
            std::map<std::string, std::string>{{"my chart.png", "chart png"}, {"image001.png", "logo png"}});
    }
    static std::shared_ptr<outlook::Item> Plain() { return std::make_shared<test::PageItem>("Plain", kPlainPage); }

    std::string Line(const fs::path& html, const fs::path& destination, std::int16_t format, bool forward) const {
        return test::EncodeSpaces(html) + " " + test::EncodeSpaces(destination) + " " + std::to_string(format) +
               (forward ? " -1" : " 0");
    }
};

TEST_F(DocumentMergeTest, BodiesAreJoinedAndPicturesGatheredIntoTheFirstItemsFolder) {
    Draw({{11111, test::kHtmlNumber}, {22222, test::kHtmlNumber}, {33333, test::kHtmlNumber}});
    responder.chooseFile(Out("Merged.docx").string());

    SaveItemsInOneDocument(so, Selection({Figures(), Chart(), Plain()}), kDocx, false);

    EXPECT_EQ(Started(), std::vector<std::string>{Line(Tmp("11111.htm"), Out("Merged"), kDocx, false)});
    // The first page without its closing tags; the later ones without their bare document tags (the
    // first page's body tag carries attributes and would stay); the quotes as the items wrote them.
    EXPECT_EQ(test::ReadAll(Tmp("11111.htm")),
              "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\">\n"
              "<head>\n<meta http-equiv=Content-Type content=\"text/html; charset=utf-8\">\n"
              "<style><!-- p.MsoNormal {font-family:\"Calibri\",sans-serif;} --></style>\n</head>\n"
              "<body lang=EN-US link=\"#0563C1\">\n"
              "<p class=MsoNormal><span style='font-family:\"Calibri\",sans-serif'>The \"final\" figures:</span></p>\n"
              "<p class=MsoNormal><img width=320 height=200 src=\"11111_files/image001.png\" alt=\"Chart\"></p>\n"
              "\n\n"
              "<BR><BR><HR><BR><BR>"
              "\n<head>\n<meta http-equiv=Content-Type content=\"text/html; charset=utf-8\">\n</head>\n\n"
              "<p class=MsoNormal>Anbei die Größe:</p>\n"
              "<p class=MsoNormal><img src=\"11111_files/22222_my%20chart.png\">"
              "<img src=\"11111_files/22222_image001.png\"></p>\n"
              "\n\n"
              "<BR><BR><HR><BR><BR>"
              "\n\n<p>Thanks, Carl</p>\n\n\n"
              "</body></html>");
    // Every picture under a name of its own, the later items' pages and folders gone.
    EXPECT_EQ(test::FilesIn(Tmp()), (std::set<std::string>{"11111.htm", "11111_files"}));
    EXPECT_EQ(test::FilesIn(Tmp("11111_files")),
              (std::set<std::string>{"image001.png", "22222_image001.png", "22222_my chart.png"}));
    EXPECT_EQ(test::ReadAll(Tmp("11111_files/image001.png")), "figures png");
    EXPECT_EQ(test::ReadAll(Tmp("11111_files/22222_image001.png")), "logo png");
    EXPECT_EQ(test::ReadAll(Tmp("11111_files/22222_my chart.png")), "chart png");
    EXPECT_FALSE(reported());
}

TEST_F(DocumentMergeTest, TheFirstItemOutlookSavedIsTheBase) {
    Draw({{11111, test::kHtmlNumber}, {22222, test::kHtmlNumber}, {33333, test::kHtmlNumber}});
    responder.chooseFile(Out("Merged.rtf").string());

    SaveItemsInOneDocument(so, Selection({test::PageItem::Refusing("Lost"), Chart(), Figures()}), 6, false);

    EXPECT_EQ(Started(), std::vector<std::string>{Line(Tmp("22222.htm"), Out("Merged"), 6, false)});
    const std::string merged = test::ReadAll(Tmp("22222.htm"));
    EXPECT_EQ(merged.find("<html>\n<head>"), 0u) << merged;
    EXPECT_NE(merged.find("<img src=\"22222_files/my%20chart.png\">"), std::string::npos) << merged;
    // The figures' html tag carries an attribute, so it stays.
    EXPECT_NE(merged.find("<BR><BR><HR><BR><BR><html xmlns:o="), std::string::npos) << merged;
    EXPECT_NE(merged.find("src=\"22222_files/33333_image001.png\""), std::string::npos) << merged;
    EXPECT_EQ(test::FilesIn(Tmp("22222_files")),
              (std::set<std::string>{"image001.png", "my chart.png", "33333_image001.png"}));
    EXPECT_FALSE(reported());
}

TEST_F(DocumentMergeTest, ANumberTakenByAnItemOfTheMergeIsNotDrawnForAnother) {
    // The third item draws the first page's number, then the second's: both still taken.
    Draw({{11111, test::kHtmlNumber}, {22222, test::kHtmlNumber}, {11111, test::kHtmlNumber},
          {22222, test::kHtmlNumber}, {33333, test::kHtmlNumber}});
    responder.chooseFile(Out("Merged.odt").string());
    const auto logo = [](const std::string& bytes) {
        return std::make_shared<test::PageItem>("Logo", "<body><img src=\"{files}/image001.png\"></body>",
                                                std::map<std::string, std::string>{{"image001.png", bytes}});
    };

    SaveItemsInOneDocument(so, Selection({logo("first"), logo("second"), logo("third")}), 23, false);

    EXPECT_EQ(test::FilesIn(Tmp("11111_files")),
              (std::set<std::string>{"image001.png", "22222_image001.png", "33333_image001.png"}));
    EXPECT_EQ(test::ReadAll(Tmp("11111_files/image001.png")), "first");
    EXPECT_EQ(test::ReadAll(Tmp("11111_files/22222_image001.png")), "second");
    EXPECT_EQ(test::ReadAll(Tmp("11111_files/33333_image001.png")), "third");
    EXPECT_EQ(test::FilesIn(Tmp()), (std::set<std::string>{"11111.htm", "11111_files"}));
}

TEST_F(DocumentMergeTest, ForwardingGoesToAFreshTemporaryNameWithoutDialogOrAttachmentsBesideIt) {
    settings().intSaveAttachments = 1;
    test::WriteAll(Tmp("MergedDocuments3_123.mht"), "an earlier forward");
    Draw({{123, test::kThreeDigits}, {456, test::kThreeDigits}, {11111, test::kHtmlNumber},
          {22222, test::kHtmlNumber}, {33333, test::kHtmlNumber}});

    SaveItemsInOneDocument(so, Selection({Plain(), Find("Chart for Q3"), Plain()}), 9, true);

    EXPECT_TRUE(responder.fileRequests.empty());
    EXPECT_EQ(Started(), std::vector<std::string>{Line(Tmp("11111.htm"), Tmp("MergedDocuments3_456"), 9, true)});
    // The mail's own picture came along; no attachments folder was made anywhere.
    EXPECT_EQ(test::FilesIn(Tmp()), (std::set<std::string>{"11111.htm", "11111_files", "MergedDocuments3_123.mht"}));
    EXPECT_EQ(test::FilesIn(Tmp("11111_files")), std::set<std::string>{"22222_image001.png"});
    EXPECT_TRUE(test::FilesIn(Out()).empty());
}

TEST_F(DocumentMergeTest, OutlookQuittingDuringAYieldEndsTheMergeWithoutTouchingWhatWasReleased) {
    int turns = 0;
    // At the third yield, once two pages are saved, what the add-in's shutdown does when Outlook quits.
    std::function<void()> turn = [&] {
        if (++turns < 3) return sim->Post(turn);
        so.objOutlookApp.reset();
        so.objNameSpace.reset();
        so.objSettings.reset();
        so.objFSO.reset();
    };
    sim->Post(turn);

    SaveItemsInOneDocument(so, Selection({Figures(), Chart(), Plain(), Plain()}), kDocx, true);

    EXPECT_TRUE(Started().empty());
    EXPECT_FALSE(so.objFSO);
    EXPECT_FALSE(reported());
}

TEST_F(DocumentMergeTest, EveryItemsAttachmentsShareOneFolderBesideTheDocument) {
    settings().intSaveAttachments = 1;
    settings().intExcludeInlineImages = 1;
    // The folder is taken as it is, also when an earlier export made it.
    fs::create_directories(Out("Merged_Attachments"));
    test::WriteAll(Out("Merged_Attachments/notes.txt"), "the user's notes");
    Draw({{11111, test::kHtmlNumber}, {22222, test::kHtmlNumber}, {4321, test::kFourDigits}});
    responder.chooseFile(Out("Merged.doc").string());
    const auto chart = Find("Chart for Q3");

    // The refused item's attachments are saved all the same (it has none here; the chart's two are).
    SaveItemsInOneDocument(so, Selection({chart, test::PageItem::Refusing("Lost"), chart}), 0, false);

    EXPECT_EQ(test::FilesIn(Out()), std::set<std::string>{"Merged_Attachments"});
    EXPECT_EQ(test::FilesIn(Out("Merged_Attachments")),
              (std::set<std::string>{"notes.txt", "Figures Q3.pdf", "Figures Q3_4321.pdf"}));
    EXPECT_EQ(test::ReadAll(Out("Merged_Attachments/notes.txt")), "the user's notes");
    EXPECT_EQ(Started().size(), 1u);
    EXPECT_FALSE(reported());
}

struct NothingCase {
    const char* name;
    std::optional<std::string> chosen;  // relative to the output folder
    bool refusingItems;                 // the selection holds two items Outlook cannot save, else none
    int dialogs;
};

void PrintTo(const NothingCase& c, std::ostream* os) { *os << c.name; }

class DocumentMergeNothingTest : public DocumentMergeTest, public testing::WithParamInterface<NothingCase> {};

TEST_P(DocumentMergeNothingTest, NoDocumentIsMade) {
    const auto& c = GetParam();
    responder.chooseFile(c.chosen ? std::optional(Out(*c.chosen).string()) : std::nullopt);
    std::vector<std::shared_ptr<outlook::Item>> items;
    if (c.refusingItems) items = {test::PageItem::Refusing("One"), test::PageItem::Refusing("Two")};
    SaveItemsInOneDocument(so, Selection(items), kDocx, false);
    EXPECT_EQ(static_cast<int>(responder.fileRequests.size()), c.dialogs);
    ExpectNothingStarted();
    EXPECT_TRUE(test::FilesIn(Out()).empty());
    EXPECT_FALSE(reported());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DocumentMergeNothingTest,
    testing::Values(NothingCase{"CancelledDialog", std::nullopt, true, 1},
                    // The save dialog still opens first.
                    NothingCase{"EmptySelection", "Merged.docx", false, 1},
                    NothingCase{"NoItemSaved", "Merged.docx", true, 1}),
    ::pw::test::CaseName());

enum class Answer { Yes, No, Cancel };

struct OverwriteCase {
    const char* name;
    Answer answer;
    const char* destination;  // relative to the output folder; empty: nothing started
    int dialogs;
};

void PrintTo(const OverwriteCase& c, std::ostream* os) { *os << c.name; }

class DocumentMergeOverwriteTest : public DocumentMergeTest, public testing::WithParamInterface<OverwriteCase> {};

TEST_P(DocumentMergeOverwriteTest, AnExistingDocumentIsAskedAbout) {
    const auto& c = GetParam();
    test::WriteAll(Out("Merged.htm"), "the user's page");
    Draw({{11111, test::kHtmlNumber}});
    // A ".html" name is the HTM format's own: the document is Merged.htm.
    responder.chooseFile(Out("Merged.html").string());
    responder.chooseFile(Out("Other.htm").string());
    responder.answer(c.answer == Answer::Yes  ? forms::MsgBoxResult::Yes
                     : c.answer == Answer::No ? forms::MsgBoxResult::No
                                              : forms::MsgBoxResult::Cancel);

    SaveItemsInOneDocument(so, Selection({Plain()}), 10, false);

    ASSERT_EQ(responder.boxes.size(), 1u);
    EXPECT_EQ(responder.boxes[0].prompt, "'Merged.htm' already exists!\r\n\r\nDo you want to overwrite it?");
    EXPECT_EQ(responder.boxes[0].style, forms::vbYesNoCancel + forms::vbQuestion);
    EXPECT_EQ(responder.boxes[0].title, "Parchwise for Outlook");
    EXPECT_EQ(static_cast<int>(responder.fileRequests.size()), c.dialogs);
    if (*c.destination) EXPECT_EQ(Started(), std::vector<std::string>{Line(Tmp("11111.htm"), Out(c.destination), 10, false)});
    else ExpectNothingStarted();
    EXPECT_EQ(test::ReadAll(Out("Merged.htm")), "the user's page");
}

INSTANTIATE_TEST_SUITE_P(Answers, DocumentMergeOverwriteTest,
                         testing::Values(OverwriteCase{"YesKeepsTheName", Answer::Yes, "Merged", 1},
                                         OverwriteCase{"NoAsksAgain", Answer::No, "Other", 2},
                                         OverwriteCase{"CancelEnds", Answer::Cancel, "", 1}),
                         ::pw::test::CaseName());

struct FailureCase {
    const char* name;
    const char* member;  // the file-system member that fails
    const char* label;   // who reports it
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class DocumentMergeFailureTest : public DocumentMergeTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(DocumentMergeFailureTest, IsReportedAndNothingIsStarted) {
    const auto& c = GetParam();
    Draw({{11111, test::kHtmlNumber}, {22222, test::kHtmlNumber}});
    responder.chooseFile(Out("Merged.docx").string());
    fso->FailNext(c.member, Err(errnum::PermissionDenied, "Permission denied"));

    SaveItemsInOneDocument(so, Selection({Figures(), Chart()}), kDocx, false);

    expectReport(c.label, errnum::PermissionDenied);
    EXPECT_TRUE(Started().empty());
    // The later item's page went with the merge all the same.
    EXPECT_FALSE(fs::exists(Tmp("22222.htm")));
}

INSTANTIATE_TEST_SUITE_P(
    Steps, DocumentMergeFailureTest,
    testing::Values(FailureCase{"ReadingAPage", "OpenTextFile", "Main.SaveItemsInOneDocument"},
                    FailureCase{"CopyingAPicture", "CopyFile", "Main.SaveItemsInOneDocument"},
                    FailureCase{"WritingTheMergedPage", "ReplaceFile", "FileModule.SaveFile"}),
    ::pw::test::CaseName());

}  // namespace
}  // namespace pw
