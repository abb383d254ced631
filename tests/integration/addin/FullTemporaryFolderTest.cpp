// A private temporary folder on a disk without room, end to end: the ribbon export of the simulated
// Outlook reports the file of the item it could not write and leaves nothing in the folder; the
// executable, started by hand on the same folder, names the file there that found no room with the
// system's reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/integration/support/PrivateTemp.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScopedTempDir.h"
#include "tests/support/ScopedTmpfs.h"

namespace pw {
namespace {

namespace fs = std::filesystem;

// The programs the add-in starts, beside it.
const fs::path kPrograms = fs::path(PW_ADDIN_LIBRARY).parent_path();

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class FullTemporaryFolderTest : public testing::Test {
protected:
    FullTemporaryFolderTest() {
        if (disk.refused()) return;
        fs::create_directories(profile);
        fs::copy(fs::path(PW_SAMPLES) / "profile" / "Stores", profile / "Stores", fs::copy_options::recursive);
        privateFolder = test::PrivateTempIn(disk.path());
    }

    std::vector<std::string> Environment() const {
        return {"PARCHWISE_PROFILE=" + profile.string(), "TMPDIR=" + disk.path().string(),
                "HOME=" + work.path().string()};
    }
    test::ToolResult Host(std::vector<std::string> args) const {
        args.insert(args.begin(), {"--profile", profile.string()});
        return test::RunTool(PW_OUTLOOKHOST, args, Environment());
    }

    test::ScopedTempDir work;
    fs::path profile = work.path() / "profile";
    test::ScopedTmpfs disk{1 << 20};
    fs::path privateFolder;
};

TEST_F(FullTemporaryFolderTest, TheRibbonExportSaysWhichFileOfTheItemItCouldNotWriteAndLeavesNothing) {
    if (disk.refused()) GTEST_SKIP() << *disk.refused();
    const auto registered = Host({"--register", PW_ADDIN_LIBRARY});
    ASSERT_EQ(registered.exitCode, 0) << registered.output;
    disk.FillUp();

    const fs::path pdf = work.path() / "Sample Mail.pdf";
    const auto run = Host({"--wait", "--folder", "Mailbox - Sample/Inbox", "--select", "Quarterly figures", "--click",
                           "dnExportPopupMail/cmdExportPDF", "--answer", "file=" + pdf.string()});

    // The user is told: the disk is full, where (the item's picture in the private folder), and why.
    EXPECT_TRUE(Has(run.output, "In Function: MSOffice.ReplaceinlineImageCIDToFilePath")) << run.output;
    EXPECT_TRUE(Has(run.output, "Exception Description: Disk full (" + privateFolder.string() + "/")) << run.output;
    EXPECT_TRUE(Has(run.output, "/image001.png: No space left on device)")) << run.output;
    EXPECT_FALSE(fs::exists(pdf));
    // No executable was started on a page that is not there, and nothing of the item stays.
    EXPECT_TRUE(test::FilesIn(privateFolder).empty()) << *test::FilesIn(privateFolder).begin();
}

TEST_F(FullTemporaryFolderTest, TheExecutableSaysWhereItFoundNoRoomAndWhy) {
    if (disk.refused()) GTEST_SKIP() << *disk.refused();
    // The user's page, on a disk with room, as a person converts one by hand.
    fs::copy(fs::path(PW_SAMPLES) / "mail.htm", work.path() / "mail.htm");
    fs::copy(fs::path(PW_SAMPLES) / "mail_files", work.path() / "mail_files", fs::copy_options::recursive);
    disk.FillUp();

    const auto run = test::RunTool((kPrograms / "QLXParchwise").string(),
                                   {(work.path() / "mail.htm").string(), (work.path() / "mail").string(), "17", "0"},
                                   Environment());

    // The office's folder lies in the temporary folder too: the file of it that found no room is named,
    // with the reason the system gave.
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_TRUE(Has(run.output, "cannot write the office profile: No space left on device [" +
                                    disk.path().string() + "/pw-office-"))
        << run.output;
    EXPECT_FALSE(Has(run.output, "Input/output error")) << run.output;
    EXPECT_FALSE(fs::exists(work.path() / "mail.pdf"));
    EXPECT_TRUE(fs::exists(work.path() / "mail.htm"));
    EXPECT_EQ(test::FilesIn(disk.path()), (std::set<std::string>{"filler", privateFolder.filename().string()}));
    EXPECT_TRUE(test::FilesIn(privateFolder).empty()) << *test::FilesIn(privateFolder).begin();
}

}  // namespace
}  // namespace pw
