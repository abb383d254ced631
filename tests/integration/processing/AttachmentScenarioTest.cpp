// The sample item converted to PDF by the real executable, its attachments by the real converters
// and merger, in each attachment mode; the results read back with poppler's tools and libqpdf.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "shared/Settings.h"
#include "tests/integration/support/OfficeTestSupport.h"
#include "tests/integration/support/Eventually.h"
#include "tests/integration/support/PdfReadBack.h"
#include "tests/integration/support/ProfileSettings.h"
#include "tests/integration/support/PrivateTemp.h"
#include "tests/support/AttachmentsPdfMode.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/SpaceMarker.h"
#include "tests/support/TestPdfs.h"

namespace pw {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// An attachment the add-in saved, and the pages of the PDF it becomes.
struct AttachmentFile {
    std::string name;
    int pages;
};

// Converted through Word, or used as it is.
const std::vector<AttachmentFile> kWordAndPdf{{"Letter.rtf", 1}, {"Notes.htm", 1}, {"Scan.pdf", 2}};
// Converted through Excel, PowerPoint and the image route.
const std::vector<AttachmentFile> kOtherKinds{{"Budget.xlsx", 1}, {"Slides.pptx", 2}, {"Photo.png", 1}};

// The page count once the file has it: the merger runs on after the executable has ended.
// -1 when the file never reached it.
int PagesOnceThere(const fs::path& pdf, int pages, std::chrono::seconds limit = 120s) {
    int seen = -1;
    test::Eventually(
        [&] {
            std::error_code ec;
            if (!fs::is_regular_file(pdf, ec)) return false;
            try {
                seen = test::PdfPageCount(pdf);
            } catch (const std::exception&) {
                seen = -1;
            }
            return seen == pages;
        },
        limit);
    return seen;
}

class AttachmentScenarioTest : public testing::TestWithParam<std::int16_t> {
protected:
    AttachmentScenarioTest() {
        for (const fs::path& folder : {tmp, home, profile, attachments, out}) fs::create_directories(folder);
        // The item as Outlook saved it: a random name in the temporary folder, pictures beside it.
        test::CopySampleMail(privateTmp, "10000");
    }

    // The settings the executable reads at start, stored in the profile's registry.
    void Settings(std::int16_t mode, bool subfolder) {
        test::EditSettings(profile, [&](cSettings& settings) {
            settings.intExportAttachmentsToPDF = 1;
            settings.intAttachmentsPDF = mode;
            settings.intOutputToSubFolder = subfolder ? 1 : 0;
            settings.intIgnoreStylesInHTMLAttachment = 1;
        });
    }

    // Puts the attachments into the attachment folder, as the add-in saved them.
    void Attach(const std::vector<AttachmentFile>& files) {
        const fs::path data = fs::path(PW_TEST_DATA);
        for (const AttachmentFile& file : files) {
            if (file.name == "Scan.pdf") test::MakePdf(attachments / file.name, file.pages, "Scan");
            else if (file.name == "Photo.png") fs::copy_file(test::SamplePicture(), attachments / file.name);
            else fs::copy_file(data / "attachments" / file.name, attachments / file.name);
        }
        test::WriteBytes(attachments / "archive.zip", "PK not ours");
    }

    // The single-conversion command line: HTML file, destination without extension, PDF, not
    // forwarded, the attachment folder with its trailing separator.
    test::ToolResult Convert() {
        test::ChildProcess run(PW_QLXPARCHWISE,
                               {test::EncodeSpaces(privateTmp / "10000.htm"), test::EncodeSpaces(out / "Quarterly Mail"), "17",
                                "0", test::EncodeSpaces(attachments) + "/"},
                               {"PARCHWISE_PROFILE=" + profile.string(), "TMPDIR=" + tmp.string(), "HOME=" + home.string(),
                                "XDG_CONFIG_HOME=" + (home / ".config").string()},
                               work.path() / "run.log");
        const int exitCode = run.Wait();
        return {exitCode, test::ReadText(work.path() / "run.log")};
    }

    static int Pages(const std::vector<AttachmentFile>& files) {
        int pages = 0;
        for (const AttachmentFile& file : files) pages += file.pages;
        return pages;
    }

    // The names of the PDFs the attachments become.
    static std::set<std::string> PdfNames(const std::vector<AttachmentFile>& files) {
        std::set<std::string> names;
        for (const AttachmentFile& file : files) names.insert(fs::path(file.name).stem().string() + ".pdf");
        return names;
    }

    // Runs the scenario in the parameter's mode for the given attachments and checks what the
    // Parts promise: individual PDFs in the subfolder, one merged file, or the item PDF extended.
    void RunScenario(const std::vector<AttachmentFile>& files) {
        const std::int16_t mode = GetParam();
        Settings(mode, mode == 0);
        Attach(files);

        const test::ToolResult run = Convert();
        ASSERT_EQ(run.exitCode, 0) << run.output;
        // No message box and no error report: the executable tells the user on its console only then.
        EXPECT_EQ(run.output, "");

        const fs::path item = out / "Quarterly Mail.pdf";
        ASSERT_TRUE(fs::exists(item)) << run.output;
        EXPECT_FALSE(fs::exists(privateTmp / "10000.htm"));
        EXPECT_FALSE(fs::exists(privateTmp / "10000_files"));
        const int attachmentPages = Pages(files);
        const fs::path subfolder = out / "Quarterly Mail_Attachments_PDF";
        switch (mode) {
        case 0: {
            EXPECT_EQ(test::PdfPageCount(item), 1);
            ASSERT_TRUE(fs::is_directory(subfolder));
            EXPECT_EQ(test::FilesIn(subfolder), PdfNames(files));
            for (const std::string& name : PdfNames(files)) {
                const auto file = std::find_if(files.begin(), files.end(), [&](const AttachmentFile& f) {
                    return fs::path(f.name).stem().string() + ".pdf" == name;
                });
                if (fs::exists(subfolder / name)) {
                    EXPECT_EQ(test::PdfPageCount(subfolder / name), file->pages) << name;
                }
            }
            if (fs::exists(subfolder / "Scan.pdf")) {
                EXPECT_EQ(test::PageLabels(subfolder / "Scan.pdf"), test::LabelsOf({{"Scan", 2}}));
            }
            break;
        }
        case 1: {
            const fs::path merged = out / "Quarterly Mail_AttachmentsMerged.pdf";
            EXPECT_EQ(PagesOnceThere(merged, attachmentPages), attachmentPages) << run.output;
            EXPECT_EQ(test::PdfPageCount(item), 1);
            EXPECT_FALSE(fs::exists(subfolder));
            break;
        }
        case 2:
            EXPECT_EQ(PagesOnceThere(item, 1 + attachmentPages), 1 + attachmentPages) << run.output;
            EXPECT_EQ(test::FilesIn(out), (std::set<std::string>{"Quarterly Mail.pdf"}));
            break;
        }
        // The attachment folder went with the run, and what the merger read with the merger: nothing
        // of the item is left in the temporary folder.
        EXPECT_TRUE(test::Eventually([&] { return fs::is_empty(privateTmp); }, 60s))
            << *test::FilesIn(privateTmp).begin();
    }

    test::ScopedTempDir work;
    fs::path tmp = work.path() / "tmp";
    fs::path home = work.path() / "home";
    fs::path profile = work.path() / "profile";
    // Where the add-in left the item and its attachments for the run.
    fs::path privateTmp = (fs::create_directories(tmp), test::PrivateTempIn(tmp));
    fs::path attachments = privateTmp / "12345_Attachments";
    fs::path out = work.path() / "My Documents";
};

TEST_P(AttachmentScenarioTest, WordAndPdfAttachments) {
    RunScenario(kWordAndPdf);
    if (GetParam() != 0) return;
    // The notes' style element went before conversion: its text is there, no comment end with it.
    const fs::path notes = out / "Quarterly Mail_Attachments_PDF" / "Notes.pdf";
    const std::string text = test::PdfText(notes);
    EXPECT_NE(text.find("Meeting notes"), std::string::npos) << text;
    EXPECT_EQ(text.find("-->"), std::string::npos) << text;
}

// Needs the Excel, PowerPoint and image converters of the executable.
TEST_P(AttachmentScenarioTest, EveryKindOfAttachment) {
    std::vector<AttachmentFile> files = kWordAndPdf;
    files.insert(files.end(), kOtherKinds.begin(), kOtherKinds.end());
    RunScenario(files);
}

INSTANTIATE_TEST_SUITE_P(Modes, AttachmentScenarioTest, testing::Values(0, 1, 2),
                         test::AttachmentsPdfModeName);

}  // namespace
}  // namespace pw
