#include <gtest/gtest.h>

#include <string>

#include "export/FileOI.h"
#include "platform/core/Err.h"
#include "tests/support/CaseName.h"
#include "tests/support/SharedBed.h"

namespace pw {
namespace {

using namespace std::string_literals;

constexpr const char* kPdfFilter = "Portable Document (*.pdf)|*.pdf";

TEST(OpenFileFromDiskTest, AsksThroughTheOptionsRecordAndUpdatesIt) {
    test::SharedBed bed;
    auto& options = bed.so.CommonDialogOptions;
    options.FileName = "/earlier/choice.pdf";
    options.FilterIndex = 1;
    options.InitialDir = "/home/user/Documents";
    options.DialogTitle = "Add to a PDF";
    bed.responder.chooseFile("/home/user/Documents/Existing Report.pdf");

    EXPECT_EQ(OpenFileFromDisk(bed.so, kPdfFilter), "/home/user/Documents/Existing Report.pdf");

    ASSERT_EQ(bed.responder.fileRequests.size(), 1u);
    const auto& request = bed.responder.fileRequests[0];
    EXPECT_FALSE(request.save);
    EXPECT_EQ(request.filter, "Portable Document (*.pdf)\0*.pdf"s);
    EXPECT_EQ(request.filterIndex, 1);
    EXPECT_EQ(request.initialDir, "/home/user/Documents");
    EXPECT_EQ(request.title, "Add to a PDF");
    EXPECT_EQ(request.flags, 5);
    // The earlier choice is not proposed.
    EXPECT_EQ(request.fileName, "");
    EXPECT_EQ(options.Filter, kPdfFilter);
    EXPECT_EQ(options.FileName, "/home/user/Documents/Existing Report.pdf");
    EXPECT_EQ(options.FileTitle, "Existing Report.pdf");
    EXPECT_TRUE(bed.reports.empty());
}

struct NothingChosenCase {
    const char* name;
    std::optional<std::string> chosen;
};

void PrintTo(const NothingChosenCase& c, std::ostream* os) { *os << c.name; }

class OpenFileNothingChosenTest : public testing::TestWithParam<NothingChosenCase> {};

TEST_P(OpenFileNothingChosenTest, GivesTheEmptyTextNotAnEarlierChoice) {
    test::SharedBed bed;
    bed.so.CommonDialogOptions.FileName = "/earlier/choice.pdf";
    bed.responder.chooseFile(GetParam().chosen);
    EXPECT_EQ(OpenFileFromDisk(bed.so, kPdfFilter), "");
    EXPECT_EQ(bed.responder.fileRequests.size(), 1u);
    EXPECT_TRUE(bed.reports.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, OpenFileNothingChosenTest,
    testing::Values(NothingChosenCase{"Cancelled", std::nullopt},
                    // A path longer than the dialog's 254-character buffer makes the dialog fail.
                    NothingChosenCase{"TooLongForTheBuffer", "/" + std::string(250, 'd') + "/a.pdf"}),
    ::pw::test::CaseName());

// The scripted user, whose file dialogs cannot be created.
class BrokenDialogResponder final : public forms::Responder {
public:
    explicit BrokenDialogResponder(forms::Responder& user) : user_(user) {}
    forms::MsgBoxResult MsgBox(const forms::MessageBoxRequest& request) override { return user_.MsgBox(request); }
    void ShowModal(forms::Form& form) override { user_.ShowModal(form); }
    std::optional<std::string> FileDialog(const forms::FileDialogRequest&) override {
        throw Err(errnum::Unknown, "The dialog could not be created");
    }
    std::optional<std::string> BrowseForFolder(const forms::FolderDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> PickOutlookFolder(const forms::OutlookFolderPickRequest&) override {
        return std::nullopt;
    }

private:
    forms::Responder& user_;
};

TEST(OpenFileFromDiskTest, AFailingDialogIsReportedAndGivesNothing) {
    test::SharedBed bed;
    BrokenDialogResponder broken(bed.responder);
    bed.forms.setResponder(broken);
    EXPECT_EQ(OpenFileFromDisk(bed.so, kPdfFilter), "");
    bed.expectReport("FileOI.OpenFileFromDisk", errnum::Unknown);
}

}  // namespace
}  // namespace pw
