// The batch export end to end: two selected mails, the batch-export form filled in as a user does,
// one job for the real processing executable, which writes a document per mail through the real
// office or, forwarding, composes one mail carrying them all.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "export/CommandEntryPoints.h"
#include "platform/files/TempPath.h"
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

constexpr const char* kChartSubject = "Quarterly Report";
constexpr const char* kNoteSubject = "Réunion jeudi";

// An older mail program's plain text in Latin-1, quoted-printable, its subject encoded.
constexpr const char* kLatin1Note =
    "From: =?ISO-8859-1?Q?Ren=E9e_Lef=E8vre?= <renee@example.fr>\r\n"
    "To: Anna Berg <anna.berg@example.org>\r\n"
    "Subject: =?ISO-8859-1?Q?R=E9union_jeudi?=\r\n"
    "Date: Thu, 6 Mar 2025 17:05:44 +0100\r\n"
    "Message-ID: <reunion@example.fr>\r\n"
    "MIME-Version: 1.0\r\n"
    "Content-Type: text/plain; charset=ISO-8859-1\r\n"
    "Content-Transfer-Encoding: quoted-printable\r\n"
    "\r\n"
    "La r=E9union de jeudi est d=E9plac=E9e =E0 14 heures.\r\n";

class BatchExportTest : public testing::Test, protected test::AddInBed {
protected:
    BatchExportTest() {
        test::PutItem(profile, kInbox, "report.eml",
                      test::MailWithParts(kChartSubject,
                                          {{"chart.png", test::ReadText(test::SamplePicture()), "chart@example.org"}},
                                          "<html><body><p>The figures of the quarter.</p>"
                                          "<p><img src=\"cid:chart@example.org\" width=\"200\"></p></body></html>"));
        test::PutItem(profile, kInbox, "reunion.eml", kLatin1Note);
        StartOutlook();
        Select({kChartSubject, kNoteSubject});
    }

    // The user of the form: the destination when exporting, the subject names, Process.
    void FillInTheForm(bool forward) {
        responder.onForm([this, forward](forms::Form& form) {
            if (!forward) {
                responder.chooseFolder(out.string());
                form.control("cmdBrowse").Click();
            }
            form.control("optDocumentName(1)").Click();
            form.control("cmdProcess").Click();
        });
    }
};

TEST_F(BatchExportTest, EachSelectedMailBecomesAPdfNamedByItsSubject) {
    FillInTheForm(false);
    ExportSelectedItemsSingleMode(so, 17);
    EXPECT_TRUE(reports.empty()) << FirstReport();
    EXPECT_EQ(responder.formsShown, std::vector<std::string>{"fBatchExport"});

    ASSERT_TRUE(test::Eventually([&] { return RunEnded(); }, test::kRunLimit));
    EXPECT_EQ(test::FilesIn(out), (std::set<std::string>{"Quarterly Report.pdf", "Réunion jeudi.pdf"}));
    const fs::path report = out / "Quarterly Report.pdf";
    EXPECT_NE(test::PdfText(report).find("The figures of the quarter."), std::string::npos);
    EXPECT_EQ(test::PdfImageCount(report), 1);
    const std::string note = test::PdfText(out / "Réunion jeudi.pdf");
    EXPECT_NE(note.find("La réunion de jeudi est déplacée à 14 heures."), std::string::npos) << note;
    // The pages, their picture folders and the job went with the run.
    EXPECT_TRUE(fs::is_empty(files::TemporaryFolderFromEnvironment()));
}

TEST_F(BatchExportTest, ForwardingComposesOneMailCarryingEveryDocument) {
    FillInTheForm(true);
    AttachAndForwardSelectedItemsSingleMode(so, 17);
    EXPECT_TRUE(reports.empty()) << FirstReport();
    EXPECT_TRUE(responder.folderRequests.empty());

    const fs::path displayed = profile / "Displayed";
    ASSERT_TRUE(test::Eventually([&] { return RunEnded() && fs::exists(displayed) && !fs::is_empty(displayed); },
                                 test::kRunLimit));
    ASSERT_EQ(test::FilesIn(displayed).size(), 1u);
    const test::EmlFile mail = test::ReadEmlFile(fs::directory_iterator(displayed)->path());
    ASSERT_EQ(mail.attachments.size(), 2u);
    EXPECT_EQ(mail.attachments[0].fileName, "Quarterly Report.pdf");
    EXPECT_EQ(mail.attachments[1].fileName, "Réunion jeudi.pdf");
    const fs::path copy = work.path() / "sent.pdf";
    test::WriteBytes(copy, mail.attachments[1].bytes);
    EXPECT_NE(test::PdfText(copy).find("La réunion de jeudi est déplacée à 14 heures."), std::string::npos);
    // Nothing was written outside the temporary folder, and nothing is left in it.
    EXPECT_TRUE(fs::is_empty(out));
    EXPECT_TRUE(fs::is_empty(files::TemporaryFolderFromEnvironment()));
}

}  // namespace
}  // namespace pw
