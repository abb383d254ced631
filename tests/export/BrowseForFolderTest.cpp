#include "export/BrowseForFolder.h"

#include <gtest/gtest.h>

#include "platform/core/Err.h"
#include "platform/forms/Form.h"
#include "tests/support/CaseName.h"
#include "tests/support/SharedObjectsBed.h"

namespace pw {
namespace {

using namespace std::string_literals;

class BrowseForFolderTest : public test::SharedObjectsBed {};

TEST_F(BrowseForFolderTest, AsksForFileSystemFoldersOnlyUnderTheTitle) {
    responder.chooseFolder("/home/user/Exports");
    EXPECT_EQ(BrowseForFolder(so.forms, 77, "Select a destination folder"), "/home/user/Exports");
    ASSERT_EQ(responder.folderRequests.size(), 1u);
    const auto& asked = responder.folderRequests[0];
    EXPECT_EQ(asked.title, "Select a destination folder");
    EXPECT_EQ(asked.flags, forms::BIF_RETURNONLYFSDIRS);
    EXPECT_EQ(asked.flags, 1);
    EXPECT_EQ(asked.initialFolder, "");
    EXPECT_EQ(asked.hWndOwner, 77);
}

struct AnswerCase {
    const char* name;
    std::optional<std::string> chosen;
    std::string result;
};

void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class FolderAnswerTest : public BrowseForFolderTest, public testing::WithParamInterface<AnswerCase> {};

TEST_P(FolderAnswerTest, GivesThePathOrEmptyText) {
    responder.chooseFolder(GetParam().chosen);
    EXPECT_EQ(BrowseForFolder(so.forms, 0, "Select a destination folder"), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, FolderAnswerTest,
    testing::Values(AnswerCase{"Chosen", "/srv/out dir", "/srv/out dir"}, AnswerCase{"Cancelled", std::nullopt, ""},
                    AnswerCase{"NoFileSystemPath", "", ""}, AnswerCase{"CutBeforeTheNul", "/srv/out\0junk"s, "/srv/out"}),
    ::pw::test::CaseName());

TEST_F(BrowseForFolderTest, UnscriptedItCancels) {
    forms::ConsoleResponder console;
    runtime.setResponder(console);
    EXPECT_EQ(BrowseForFolder(so.forms, 0, "Select a destination folder"), "");
}

class ThrowingBrowser final : public forms::Responder {
public:
    forms::MsgBoxResult MsgBox(const forms::MessageBoxRequest& request) override { return request.defaultAnswer(); }
    void ShowModal(forms::Form&) override {}
    std::optional<std::string> FileDialog(const forms::FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> BrowseForFolder(const forms::FolderDialogRequest&) override {
        throw Err(errnum::Unknown, "The browser could not be created");
    }
    std::optional<std::string> PickOutlookFolder(const forms::OutlookFolderPickRequest&) override {
        return std::nullopt;
    }
};

TEST_F(BrowseForFolderTest, AnErrorGivesEmptyTextWithoutAReport) {
    ThrowingBrowser throwing;
    runtime.setResponder(throwing);
    EXPECT_EQ(BrowseForFolder(so.forms, 0, "Select a destination folder"), "");
    EXPECT_FALSE(reported());
}

}  // namespace
}  // namespace pw
