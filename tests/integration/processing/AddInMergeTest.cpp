// The add-in's merges end to end: three mails of a store, each with a picture of its own, become one
// PDF (saved, appended to the user's PDF, forwarded) or one DOCX through the real executable, office
// and merger; the results are read back as a user would find them.
#include <gtest/gtest.h>

#include <Magick++.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "export/CommandEntryPoints.h"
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
using namespace std::chrono_literals;

struct MailSpec {
    std::string subject, text, color;
    std::size_t width, height;  // the picture's, in pixels
};

const std::vector<MailSpec> kMails{{"Budget review", "The budget holds until March.", "red", 300, 120},
                                   {"Site visit", "The crane arrives on Tuesday.", "green", 200, 200},
                                   {"Team lunch", "Lunch is booked for Friday.", "blue", 160, 240}};

std::string Picture(const MailSpec& mail) {
    static std::once_flag started;
    std::call_once(started, [] { Magick::InitializeMagick(nullptr); });
    Magick::Image image(Magick::Geometry(mail.width, mail.height), Magick::Color(mail.color));
    image.magick("PNG");
    Magick::Blob blob;
    image.write(&blob);
    return std::string(static_cast<const char*>(blob.data()), blob.length());
}

// "page width height" of every picture pdfimages lists, in order.
std::vector<std::string> PicturesByPage(const fs::path& pdf) {
    std::istringstream lines(test::PdfImageListing(pdf));
    std::vector<std::string> pictures;
    std::string line;
    for (int heading = 0; heading < 2 && std::getline(lines, line); ++heading) {
    }
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string page, number, type, width, height;
        fields >> page >> number >> type >> width >> height;
        pictures.push_back(page + " " + width + " " + height);
    }
    return pictures;
}

// Where each text first shows in the document's text, or npos; the texts are found in order when
// every position is found and each lies after the one before.
bool InOrder(const std::string& text, const std::vector<std::string>& parts) {
    std::size_t from = 0;
    for (const auto& part : parts) {
        const auto at = text.find(part, from);
        if (at == std::string::npos) return false;
        from = at + part.size();
    }
    return true;
}

std::vector<std::string> MailTexts() {
    std::vector<std::string> texts;
    for (const auto& mail : kMails) texts.push_back(mail.text);
    return texts;
}

// The three mails selected, as a user picks them for one document.
class AddInMergeTest : public testing::Test, protected test::AddInBed {
protected:
    AddInMergeTest() {
        for (const auto& mail : kMails) {
            test::PutItem(profile, kInbox, mail.subject + ".eml",
                          test::MailWithParts(mail.subject, {{"picture.png", Picture(mail), mail.color + "@example.org"}},
                                              "<html><body><p>" + mail.text + "</p><p><img src=\"cid:" + mail.color +
                                                  "@example.org\"></p></body></html>"));
        }
        StartOutlook();
        Select({kMails[0].subject, kMails[1].subject, kMails[2].subject});
    }

    // Waits until the executable, its office and the merger have ended.
    void AwaitRun() {
        ASSERT_TRUE(test::Eventually([&] { return RunEnded(); }, test::kRunLimit));
        EXPECT_TRUE(reports.empty()) << FirstReport();
    }

    // Every mail's page in order, each with its own picture.
    static void ExpectTheThreeMails(const fs::path& pdf, int pagesBefore) {
        ASSERT_EQ(test::PdfPageCount(pdf), pagesBefore + 3);
        EXPECT_TRUE(InOrder(test::PdfText(pdf), MailTexts())) << test::PdfText(pdf);
        std::vector<std::string> expected;
        for (std::size_t i = 0; i < kMails.size(); ++i) {
            expected.push_back(std::to_string(pagesBefore + 1 + static_cast<int>(i)) + " " +
                               std::to_string(kMails[i].width) + " " + std::to_string(kMails[i].height));
        }
        EXPECT_EQ(PicturesByPage(pdf), expected) << test::PdfImageListing(pdf);
    }
};

TEST_F(AddInMergeTest, ThreeMailsBecomeOnePdf) {
    const fs::path pdf = out / "Three Mails.pdf";
    responder.chooseFile(pdf.string());
    ExportSelectedItemsMergeMode(so, 17);
    AwaitRun();
    ASSERT_TRUE(fs::exists(pdf));
    ExpectTheThreeMails(pdf, 0);
}

TEST_F(AddInMergeTest, ThreeMailsBecomeOneDocx) {
    const fs::path docx = out / "Three Mails.docx";
    responder.chooseFile(docx.string());
    ExportSelectedItemsMergeMode(so, 16);
    AwaitRun();
    ASSERT_TRUE(test::ZipIsSound(docx));
    const std::string body = test::ZipMember(docx, "word/document.xml");
    EXPECT_TRUE(InOrder(body, MailTexts())) << body;
    std::size_t drawings = 0;
    for (auto at = body.find("<w:drawing>"); at != std::string::npos; at = body.find("<w:drawing>", at + 1)) ++drawings;
    EXPECT_EQ(drawings, 3u);
    const auto entries = test::ZipEntries(docx);
    EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                            [](const std::string& entry) { return entry.starts_with("word/media/"); }),
              3);
}

TEST_F(AddInMergeTest, ThreeMailsAreAppendedAfterTheUsersPdf) {
    const fs::path pdf = out / "Minutes 2024.pdf";
    test::MakePdf(pdf, 2, "Minutes");
    const std::string original = test::ReadText(pdf);
    responder.chooseFile(pdf.string());
    AddItemsToExistingPDF(so);

    // Whenever the user looks, the PDF is the old one or the complete new one, never half of it.
    bool eitherWhole = true;
    ASSERT_TRUE(test::Eventually(
        [&] {
            const bool ended = RunEnded();
            const std::string now = test::ReadText(pdf);
            if (now != original) eitherWhole = eitherWhole && test::PdfPageCount(pdf) == 5;
            return ended;
        },
        test::kRunLimit, 50ms));
    EXPECT_TRUE(eitherWhole);
    EXPECT_TRUE(reports.empty()) << FirstReport();
    EXPECT_TRUE(InOrder(test::PdfText(pdf), {"Minutes-1", "Minutes-2", kMails[0].text})) << test::PdfText(pdf);
    ExpectTheThreeMails(pdf, 2);
}

TEST_F(AddInMergeTest, ForwardingComposesAMailHoldingTheMergedPdf) {
    AttachAndForwardSelectedItemsMergeMode(so, 17);
    const fs::path displayed = profile / "Displayed";
    ASSERT_TRUE(test::Eventually([&] { return RunEnded() && fs::exists(displayed) && !fs::is_empty(displayed); },
                                 test::kRunLimit));
    EXPECT_TRUE(reports.empty()) << FirstReport();
    EXPECT_TRUE(responder.fileRequests.empty());

    const test::EmlFile mail = test::ReadEmlFile(fs::directory_iterator(displayed)->path());
    ASSERT_EQ(mail.attachments.size(), 1u);
    EXPECT_TRUE(mail.attachments[0].fileName.starts_with("MergedDocuments3_")) << mail.attachments[0].fileName;
    EXPECT_TRUE(mail.attachments[0].fileName.ends_with(".pdf")) << mail.attachments[0].fileName;
    const fs::path attached = work.path() / "attached.pdf";
    test::WriteAll(attached, mail.attachments[0].bytes);
    ExpectTheThreeMails(attached, 0);
    // Nothing is saved beside a forwarded merge.
    EXPECT_TRUE(fs::is_empty(out));
}

}  // namespace
}  // namespace pw
