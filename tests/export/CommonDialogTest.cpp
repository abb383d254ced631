#include "export/CommonDialog.h"

#include <gtest/gtest.h>

#include "platform/core/Err.h"
#include "platform/forms/Form.h"
#include "tests/support/CaseName.h"
#include "tests/support/SharedObjectsBed.h"

namespace pw {
namespace {

using namespace std::string_literals;

constexpr std::int32_t kReadOnlyHidden = forms::OFN_READONLY | forms::OFN_HIDEREADONLY;

class CommonDialogTest : public test::SharedObjectsBed {
protected:
    DialogOptions& options = so.CommonDialogOptions;
};

struct RequestCase {
    const char* name;
    bool save;
    std::string filter;
    std::int32_t filterIndex;
    std::string nulFilter;
};

void PrintTo(const RequestCase& c, std::ostream* os) { *os << c.name; }

class FileRequestTest : public CommonDialogTest, public testing::WithParamInterface<RequestCase> {};

TEST_P(FileRequestTest, TheRecordIsAskedForAsThePlatformDialogTakesIt) {
    const auto& c = GetParam();
    options.hWndOwner = 4242;
    options.Filter = c.filter;
    options.FilterIndex = c.filterIndex;
    options.FileName = "/before/ignored.pdf";
    options.InitialDir = "/home/user/Documents";
    options.DialogTitle = "Choose a file";
    options.Flags = kReadOnlyHidden;

    c.save ? ShowSave(so) : ShowOpen(so);

    ASSERT_EQ(responder.fileRequests.size(), 1u);
    const auto& asked = responder.fileRequests[0];
    EXPECT_EQ(asked.save, c.save);
    EXPECT_EQ(asked.filter, c.nulFilter);
    EXPECT_EQ(asked.filterIndex, c.filterIndex);
    EXPECT_EQ(asked.flags, 5);
    EXPECT_EQ(asked.title, "Choose a file");
    EXPECT_EQ(asked.initialDir, "/home/user/Documents");
    EXPECT_EQ(asked.hWndOwner, 4242);
    // The name buffer starts as blanks: no name is proposed, and no default extension is set.
    EXPECT_EQ(asked.fileName, "");
    EXPECT_EQ(asked.defaultExt, "");
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, FileRequestTest,
    testing::Values(
        RequestCase{"OpenOnePair", false, "Portable Document (*.pdf)|*.pdf", 1, "Portable Document (*.pdf)\0*.pdf"s},
        RequestCase{"OpenTwoPairsSecondFirst", false, "PDF Files (*.pdf)|*.pdf|HTML documents (*.htm, *.html)|*.htm;*.html",
                    2, "PDF Files (*.pdf)\0*.pdf\0HTML documents (*.htm, *.html)\0*.htm;*.html"s},
        RequestCase{"SaveOnePair", true, "Word Document (*.doc)|*.doc", 1, "Word Document (*.doc)\0*.doc"s},
        RequestCase{"SaveWithoutFilter", true, "", 0, ""}),
    ::pw::test::CaseName());

TEST_F(CommonDialogTest, ConfirmingFillsNameTitleAndTheFilterLeftSelected) {
    options.Filter = "PDF Files (*.pdf)|*.pdf|All Files (*.*)|*.*";
    options.FilterIndex = 2;
    responder.chooseFile("/home/user/Out/report.final.pdf", 1);
    ShowOpen(so);
    EXPECT_EQ(options.FileName, "/home/user/Out/report.final.pdf");
    EXPECT_EQ(options.FileTitle, "report.final.pdf");
    EXPECT_EQ(options.FilterIndex, 1);
    EXPECT_EQ(responder.fileRequests.at(0).filterIndex, 2);
}

TEST_F(CommonDialogTest, TheFilterShownFirstComesBackWhenTheUserLeavesIt) {
    options.Filter = "PDF Files (*.pdf)|*.pdf|All Files (*.*)|*.*";
    options.FilterIndex = 2;
    responder.chooseFile("/out/a.pdf");
    ShowSave(so);
    EXPECT_EQ(options.FilterIndex, 2);
}

TEST_F(CommonDialogTest, SaveAddsNoExtensionOfItsOwn) {
    options.Filter = "Portable Document (*.pdf)|*.pdf";
    options.FilterIndex = 1;
    responder.chooseFile("/out/report");
    ShowSave(so);
    EXPECT_EQ(options.FileName, "/out/report");
    EXPECT_EQ(options.FileTitle, "report");
}

TEST_F(CommonDialogTest, CancelLeavesTheRecordAsTheCallerSetIt) {
    options.FileName = "";
    options.FileTitle = "earlier.pdf";
    options.FilterIndex = 2;
    responder.chooseFile(std::nullopt);
    ShowOpen(so);
    EXPECT_EQ(options.FileName, "");
    EXPECT_EQ(options.FileTitle, "earlier.pdf");
    EXPECT_EQ(options.FilterIndex, 2);
    // Unscripted, the dialog cancels too.
    options.FileName = "kept";
    ShowSave(so);
    EXPECT_EQ(options.FileName, "kept");
    EXPECT_EQ(responder.fileRequests.size(), 2u);
}

TEST_F(CommonDialogTest, WithoutAScriptTheConsoleDialogCancels) {
    forms::ConsoleResponder console;
    runtime.setResponder(console);
    options.FileName = "kept";
    ShowOpen(so);
    EXPECT_EQ(options.FileName, "kept");
}

struct BufferCase {
    const char* name;
    std::string chosen;
    std::string fileName;  // what comes back; "(unchanged)" when the dialog fails
};

void PrintTo(const BufferCase& c, std::ostream* os) { *os << c.name; }

class NameBufferTest : public CommonDialogTest, public testing::WithParamInterface<BufferCase> {};

TEST_P(NameBufferTest, NameComesBackAsTheBufferHoldsIt) {
    const auto& c = GetParam();
    options.FileName = "(unchanged)";
    responder.chooseFile(c.chosen);
    ShowOpen(so);
    EXPECT_EQ(options.FileName, c.fileName);
    EXPECT_EQ(options.FileName.find('\0'), std::string::npos);
}

const std::string kFolder = "/" + std::string(200, 'd') + "/";

INSTANTIATE_TEST_SUITE_P(
    Buffers, NameBufferTest,
    testing::Values(BufferCase{"Plain", "/out/a.pdf", "/out/a.pdf"},
                    BufferCase{"LeadingBlanksDropped", "  /out/a.pdf", "/out/a.pdf"},
                    BufferCase{"OwnTrailingBlanksKeptBeforeTheNul", "/out/a.pdf  ", "/out/a.pdf  "},
                    BufferCase{"Fills254", kFolder + std::string(254 - kFolder.size(), 'n'),
                               kFolder + std::string(254 - kFolder.size(), 'n')},
                    BufferCase{"Fills254WithTrailingBlanks", kFolder + std::string(250 - kFolder.size(), 'n') + "    ",
                               kFolder + std::string(250 - kFolder.size(), 'n')},
                    BufferCase{"TooLongFails", kFolder + std::string(255 - kFolder.size(), 'n'), "(unchanged)"},
                    BufferCase{"CharactersNotBytes", kFolder + std::string(254 - kFolder.size() - 10, 'n') +
                                                         "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"
                                                         "\xc3\xa9\xc3\xa9\xc3\xa9",
                               kFolder + std::string(254 - kFolder.size() - 10, 'n') +
                                   "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"}),
    ::pw::test::CaseName());

class FailingResponder final : public forms::Responder {
public:
    forms::MsgBoxResult MsgBox(const forms::MessageBoxRequest& request) override { return request.defaultAnswer(); }
    void ShowModal(forms::Form&) override {}
    std::optional<std::string> FileDialog(const forms::FileDialogRequest&) override {
        throw Err(errnum::Unknown, "The dialog could not be created");
    }
    std::optional<std::string> BrowseForFolder(const forms::FolderDialogRequest&) override {
        throw Err(errnum::Unknown, "The browser could not be created");
    }
    std::optional<std::string> PickOutlookFolder(const forms::OutlookFolderPickRequest&) override {
        return std::nullopt;
    }
};

TEST_F(CommonDialogTest, AnErrorReachesTheCaller) {
    FailingResponder failing;
    runtime.setResponder(failing);
    options.FileName = "kept";
    EXPECT_THROW(ShowOpen(so), Err);
    EXPECT_THROW(ShowSave(so), Err);
    EXPECT_EQ(options.FileName, "kept");
    EXPECT_FALSE(reported());
}

}  // namespace
}  // namespace pw
