// The user's own files, wherever they lie, are read and never changed by a real run of the
// executable: a hand conversion of a page with a neighbouring folder of the same name, an attachment
// folder, and attach mode.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "shared/Settings.h"
#include "tests/integration/support/OfficeTestSupport.h"
#include "tests/integration/support/PdfReadBack.h"
#include "tests/integration/support/ProfileSettings.h"
#include "tests/integration/support/PrivateTemp.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/EmlFile.h"
#include "tests/support/ScopedTempDir.h"
#include "tests/support/SpaceMarker.h"
#include "tests/support/TestPdfs.h"

namespace pw {
namespace {

namespace fs = std::filesystem;
using test::ToolResult;

// Every file and folder below `root` by its relative path: a file with its bytes, a folder as "/".
std::map<std::string, std::string> Snapshot(const fs::path& root) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string name = fs::relative(entry.path(), root).string();
        entries[name] = entry.is_directory() ? "/" : test::ReadText(entry.path());
    }
    return entries;
}

// A temporary folder like /tmp, holding the user's files next to the run's private folder.
class UserFilesTest : public testing::Test {
protected:
    UserFilesTest() {
        for (const fs::path& folder : {tmp, profile, home, out}) fs::create_directories(folder);
    }

    std::vector<std::string> Environment() const {
        return {"PARCHWISE_PROFILE=" + profile.string(), "TMPDIR=" + tmp.string(), "HOME=" + home.string(),
                "XDG_CONFIG_HOME=" + (home / ".config").string()};
    }

    ToolResult Run(const std::vector<std::string>& arguments) const {
        const ToolResult result = test::RunTool(PW_QLXPARCHWISE, arguments, Environment());
        EXPECT_EQ(result.exitCode, 0) << result.output;
        EXPECT_EQ(result.output.find("Exception"), std::string::npos) << result.output;
        return result;
    }

    // Attachments exported to PDF one by one into a subfolder, their styles ignored.
    void StoreAttachmentSettings() const {
        test::EditSettings(profile, [](cSettings& settings) {
            settings.intExportAttachmentsToPDF = 1;
            settings.intAttachmentsPDF = 0;
            settings.intOutputToSubFolder = 1;
            settings.intIgnoreStylesInHTMLAttachment = 1;
        });
    }

    // The run's private folder, once the run has ended: nothing of it stays behind.
    fs::path PrivateTmp() const { return test::PrivateTempIn(tmp); }

    test::ScopedTempDir root;
    fs::path tmp = root.path() / "tmp";
    fs::path profile = root.path() / "profile";
    fs::path home = root.path() / "home";
    fs::path out = root.path() / "My Documents";
};

TEST_F(UserFilesTest, APageAFolderOfItsNameAndAnAttachmentFolderOfTheUsersStayAsTheyWere) {
    StoreAttachmentSettings();
    // The user's letter as a browser saves a page, a folder that merely shares its name, and the
    // attachments the user keeps: a page with styles, a picture the conversion re-saves, a scan.
    const fs::path mine = tmp / "u";
    fs::create_directories(mine);
    const fs::path letter = test::CopySampleMail(mine, "letter");
    fs::create_directories(mine / "letter");
    test::WriteBytes(mine / "letter" / "notes.txt", "unrelated");
    const fs::path attachments = mine / "attachments";
    fs::create_directories(attachments);
    test::WriteBytes(attachments / "Notes.htm",
                     "<html><head><style>p { color: red }</style></head><body><p>Meeting notes</p></body></html>");
    fs::copy_file(test::SamplePicture(), attachments / "Chart.png");
    test::MakePdf(attachments / "Scan.pdf", 2, "Scan");
    const auto before = Snapshot(mine);

    Run({test::EncodeSpaces(letter), test::EncodeSpaces(out / "Letter"), "17", "0", test::EncodeSpaces(attachments) + "/"});

    EXPECT_EQ(Snapshot(mine), before);
    EXPECT_EQ(test::PdfImageCount(out / "Letter.pdf"), 1);
    const fs::path pdfs = out / "Letter_Attachments_PDF";
    EXPECT_EQ(test::FilesIn(pdfs), (std::set<std::string>{"Chart.pdf", "Notes.pdf", "Scan.pdf"}));
    const std::string notes = test::PdfText(pdfs / "Notes.pdf");
    EXPECT_NE(notes.find("Meeting notes"), std::string::npos) << notes;
    EXPECT_TRUE(fs::is_empty(PrivateTmp())) << *test::FilesIn(PrivateTmp()).begin();
}

TEST_F(UserFilesTest, AttachModeSendsAPdfOfTheUsersAndLeavesIt) {
    const fs::path mine = tmp / "u";
    fs::create_directories(mine);
    test::MakePdf(mine / "Signed contract.pdf", 1, "Signed");
    const auto before = Snapshot(mine);

    Run({test::EncodeSpaces(mine / "Signed contract.pdf")});

    EXPECT_EQ(Snapshot(mine), before);
    const fs::path displayed = profile / "Displayed";
    ASSERT_TRUE(fs::is_directory(displayed));
    const test::EmlFile mail = test::ReadEmlFile(fs::directory_iterator(displayed)->path());
    ASSERT_EQ(mail.attachments.size(), 1u);
    EXPECT_EQ(mail.attachments[0].fileName, "Signed contract.pdf");
    EXPECT_TRUE(mail.attachments[0].bytes == before.at("Signed contract.pdf"));
}

}  // namespace
}  // namespace pw
