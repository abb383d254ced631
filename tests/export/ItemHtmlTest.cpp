#include <gtest/gtest.h>

#include <cerrno>
#include <set>

#include "export/ItemHtml.h"
#include "platform/files/FileErr.h"
#include "tests/export/ExportBed.h"

namespace pw {
namespace {

namespace fs = std::filesystem;

class ItemHtmlTest : public test::ExportBed {};

TEST_F(ItemHtmlTest, TheItemIsSavedUnderARandomNumberWithItsPicturesBeside) {
    auto item = Chart();
    Draw({{12345, test::kHtmlNumber}});
    EXPECT_EQ(ReplaceinlineImageCIDToFilePath(so, item, ""), Temp("12345.htm"));
    const std::string html = test::ReadAll(Temp("12345.htm"));
    EXPECT_NE(html.find("<b>Subject:</b></td><td>Chart for Q3</td>"), std::string::npos) << html;
    EXPECT_NE(html.find("src=\"12345_files/image001.png\""), std::string::npos) << html;
    EXPECT_EQ(test::FilesIn(Temp("12345_files")), std::set<std::string>{"image001.png"});
    EXPECT_FALSE(reported());
}

TEST_F(ItemHtmlTest, ANumberIsDrawnAgainWhileItsNameOrANameBesideItIsTaken) {
    auto item = Chart();
    test::WriteAll(Temp("12345.htm"), "another export's item");
    fs::create_directory(Temp("23456_files"));
    fs::create_directory(Temp("34567"));
    Draw({{12345, test::kHtmlNumber}, {23456, test::kHtmlNumber}, {34567, test::kHtmlNumber}, {45678, test::kHtmlNumber}});
    EXPECT_EQ(ReplaceinlineImageCIDToFilePath(so, item, ""), Temp("45678.htm"));
    EXPECT_EQ(test::ReadAll(Temp("12345.htm")), "another export's item");
    EXPECT_TRUE(test::FilesIn(Temp("23456_files")).empty());
    EXPECT_TRUE(test::FilesIn(Temp("34567")).empty());
}

TEST_F(ItemHtmlTest, ANameClaimedByAnotherExportFirstIsDrawnAgain) {
    auto item = Chart();
    Draw({{12345, test::kHtmlNumber}, {23456, test::kHtmlNumber}});
    fso->FailNext("CreateTextFile", Err(errnum::FileAlreadyExists, "File already exists", "Scripting.FileSystemObject"));
    EXPECT_EQ(ReplaceinlineImageCIDToFilePath(so, item, ""), Temp("23456.htm"));
    EXPECT_FALSE(fs::exists(Temp("12345.htm")));
}

TEST_F(ItemHtmlTest, ARefusedSaveGivesNothingLeavesNothingAndIsNotReported) {
    auto item = Chart();
    sim->FailNext("Item.SaveAs", Err(-2147467259, "The operation failed.", "Microsoft Outlook"));
    EXPECT_EQ(ReplaceinlineImageCIDToFilePath(so, item, ""), "");
    EXPECT_TRUE(test::FilesIn(temp.path()).empty());
    EXPECT_FALSE(reported());
}

// The system refused a file of the save (a full disk): the user is told which, and the claimed name goes.
TEST_F(ItemHtmlTest, ASaveTheDiskRefusedIsReportedWithItsFileAndLeavesNothing) {
    auto item = Chart();
    Draw({{12345, test::kHtmlNumber}});
    const Err full = files::FileErrFromErrno(ENOSPC, "Microsoft Outlook", Temp("12345_files/image001.png"));
    sim->FailNext("Item.SaveAs", full);
    EXPECT_EQ(ReplaceinlineImageCIDToFilePath(so, item, ""), "");
    expectReport("MSOffice.ReplaceinlineImageCIDToFilePath", errnum::DiskFull);
    ASSERT_FALSE(reports.empty());
    EXPECT_NE(reports.front().find("Exception Description: " + full.description()), std::string::npos) << reports.front();
    EXPECT_TRUE(test::FilesIn(temp.path()).empty());
}

TEST_F(ItemHtmlTest, ABasePathNamesTheFile) {
    auto item = Chart();
    fs::create_directory(Temp("merge"));
    EXPECT_EQ(ReplaceinlineImageCIDToFilePath(so, item, Temp("merge/54321")), Temp("merge/54321.htm"));
    EXPECT_EQ(test::FilesIn(Temp("merge")), (std::set<std::string>{"54321.htm", "54321_files"}));
}

TEST_F(ItemHtmlTest, ARefusedSaveAtABasePathDoesNotHandBackAnOlderFile) {
    auto item = Chart();
    test::WriteAll(Temp("54321.htm"), "older");
    sim->FailNext("Item.SaveAs", Err(-2147467259, "The operation failed.", "Microsoft Outlook"));
    EXPECT_EQ(ReplaceinlineImageCIDToFilePath(so, item, Temp("54321")), "");
    EXPECT_EQ(test::ReadAll(Temp("54321.htm")), "older");
}

TEST_F(ItemHtmlTest, NoFreeNameIsReported) {
    auto item = Chart();
    test::WriteAll(Temp("12345.htm"), "taken");
    Draw({{12345, test::kHtmlNumber}});
    EXPECT_EQ(ReplaceinlineImageCIDToFilePath(so, item, ""), "");
    expectReport("MSOffice.ReplaceinlineImageCIDToFilePath", errnum::FileAlreadyExists);
    EXPECT_EQ(test::FilesIn(temp.path()), std::set<std::string>{"12345.htm"});
}

}  // namespace
}  // namespace pw
