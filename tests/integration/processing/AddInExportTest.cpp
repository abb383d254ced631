// The add-in's export of the current item end to end: the add-in saves the item and starts the real
// processing executable without waiting, which converts through the real office; the results are
// read back from disk, as a user would find them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "export/CommandEntryPoints.h"
#include "platform/files/TempPath.h"
#include "shared/Settings.h"
#include "tests/integration/support/OfficeTestSupport.h"
#include "tests/integration/support/AddInBed.h"
#include "tests/integration/support/Eventually.h"
#include "tests/integration/support/PdfReadBack.h"
#include "tests/support/EmlFile.h"
#include "tests/support/ItemStore.h"
#include "tests/support/TestPdfs.h"

namespace pw {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSubject = "Quarterly Report";

// The item pages (and their picture folders) in the folder, one name per line.
std::string PagesLeftIn(const fs::path& folder) {
    std::string names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(".htm") || name.ends_with("_files")) names += name + "\n";
    }
    return names;
}

// One mail with an inline picture and a PDF attachment, selected; its attachments saved beside the
// export, the inline picture left out.
class AddInExportTest : public testing::Test, protected test::AddInBed {
protected:
    AddInExportTest() {
        const fs::path picture = test::SamplePicture();
        const fs::path scan = work.path() / "Scan.pdf";
        test::MakePdf(scan, 2, "Scan");
        test::PutItem(profile, kInbox, "report.eml",
                      test::MailWithParts(kSubject,
                                          {{"chart.png", test::ReadText(picture), "chart@example.org"},
                                           {"Scan.pdf", test::ReadText(scan)}},
                                          "<html><body><p>The figures of the quarter.</p>"
                                          "<p><img src=\"cid:chart@example.org\" width=\"200\"></p></body></html>"));
        so.objSettings->intSaveAttachments = 1;
        so.objSettings->intExcludeInlineImages = 1;
        so.objSettings->WriteSettings();
        StartOutlook();
        Select({kSubject});
    }
};

TEST_F(AddInExportTest, TheSelectedMailBecomesAPdfWithItsPictureAndItsAttachmentBesideIt) {
    const fs::path pdf = out / "Quarterly Report.pdf";
    responder.chooseFile(pdf.string());
    subSaveToFile(so, 17);
    EXPECT_TRUE(reports.empty()) << FirstReport();
    EXPECT_TRUE(responder.boxes.empty()) << responder.boxes.front().prompt;

    // The attachment is saved by the add-in itself, the inline picture left out of the folder.
    const fs::path attachments = out / "Quarterly Report_Attachments";
    EXPECT_EQ(test::ReadText(attachments / "Scan.pdf"), test::ReadText(work.path() / "Scan.pdf"));
    EXPECT_FALSE(fs::exists(attachments / "chart.png"));

    // The executable runs on after the add-in's command has returned.
    ASSERT_TRUE(test::Eventually([&] { return RunEnded(); }, test::kRunLimit));
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_EQ(test::PdfPageCount(pdf), 1);
    EXPECT_NE(test::PdfText(pdf).find("The figures of the quarter."), std::string::npos);
    EXPECT_EQ(test::PdfImageCount(pdf), 1);
    // The item's page, its picture folder and its attachment folder went with the run.
    EXPECT_EQ(PagesLeftIn(files::TemporaryFolderFromEnvironment()), "");
    EXPECT_TRUE(fs::is_empty(files::TemporaryFolderFromEnvironment()));
    // By default the attachments are also converted, each to a PDF of its own.
    EXPECT_EQ(test::PdfPageCount(out / "Quarterly Report_Attachments_PDF" / "Scan.pdf"), 2);
}

TEST_F(AddInExportTest, ForwardingComposesAMailWithThePdfAttached) {
    subAttachAndForward(so, 17);
    EXPECT_TRUE(reports.empty()) << FirstReport();
    EXPECT_TRUE(responder.fileRequests.empty());

    const fs::path displayed = profile / "Displayed";
    ASSERT_TRUE(test::Eventually([&] { return RunEnded() && fs::exists(displayed) && !fs::is_empty(displayed); },
                                 test::kRunLimit));
    const test::EmlFile mail = test::ReadEmlFile(fs::directory_iterator(displayed)->path());
    // The PDFs the attachments became, then the item's document.
    ASSERT_EQ(mail.attachments.size(), 2u);
    EXPECT_EQ(mail.attachments[0].fileName, "Scan.pdf");
    EXPECT_TRUE(mail.attachments[0].bytes == test::ReadText(work.path() / "Scan.pdf"));
    EXPECT_EQ(mail.attachments[1].fileName, "Quarterly Report.pdf");
    EXPECT_EQ(mail.attachments[1].bytes.substr(0, 5), "%PDF-");
    // Nothing is saved beside a forwarded item, and the converted file went into the mail: nothing
    // of the export is left in the temporary folder.
    EXPECT_TRUE(fs::is_empty(out));
    EXPECT_TRUE(fs::is_empty(files::TemporaryFolderFromEnvironment()));
}

TEST_F(AddInExportTest, TwoForwardsOfOneSubjectAtOnceGiveTwoMailsEachWithItsOwnDocument) {
    // The add-in does not wait: both executables convert at the same time.
    subAttachAndForward(so, 17);
    subAttachAndForward(so, 17);
    EXPECT_TRUE(reports.empty()) << FirstReport();

    const fs::path displayed = profile / "Displayed";
    ASSERT_TRUE(test::Eventually(
        [&] { return RunEnded() && fs::is_directory(displayed) && test::FilesIn(displayed).size() == 2; },
        test::kRunLimit));
    for (const auto& entry : fs::directory_iterator(displayed)) {
        const test::EmlFile mail = test::ReadEmlFile(entry.path());
        ASSERT_EQ(mail.attachments.size(), 2u) << entry.path();
        EXPECT_EQ(mail.attachments[1].fileName, "Quarterly Report.pdf");
        const fs::path copy = work.path() / ("sent " + entry.path().filename().string() + ".pdf");
        test::WriteBytes(copy, mail.attachments[1].bytes);
        EXPECT_EQ(test::PdfPageCount(copy), 1);
        EXPECT_NE(test::PdfText(copy).find("The figures of the quarter."), std::string::npos);
    }
    EXPECT_TRUE(fs::is_empty(files::TemporaryFolderFromEnvironment()));
}

}  // namespace
}  // namespace pw
