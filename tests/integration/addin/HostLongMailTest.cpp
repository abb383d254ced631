// Real mail longer than a page, exported to PDF from the ribbon of the simulated Outlook with the real
// add-in, executable and office, and read back as its reader sees it: every line of the mail's text
// and every picture on the pages, none cut at a page's foot, no page left blank.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/integration/support/PdfReadBack.h"
#include "tests/integration/support/PrivateTemp.h"
#include "tests/support/CaseName.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/EmlFile.h"
#include "tests/support/ScopedTempDir.h"

namespace pw {
namespace {

namespace fs = std::filesystem;

struct LongMailCase {
    std::string name;
    std::string fixture;  // in tests/data/items
    std::string subject;
    int pictures;
};

void PrintTo(const LongMailCase& c, std::ostream* os) { *os << c.name; }

// The lines of the mail's text alternative a reader finds on the page: the others name the web
// addresses the page shows as links and pictures.
std::vector<std::string> ShownLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (!line.empty() && line.find("://") == std::string::npos) lines.push_back(line);
    }
    return lines;
}

class HostLongMailTest : public testing::TestWithParam<LongMailCase> {
protected:
    HostLongMailTest() {
        fs::create_directories(profile);
        fs::create_directories(tmp);
        fs::copy(fs::path(PW_SAMPLES) / "profile" / "Stores", profile / "Stores", fs::copy_options::recursive);
        fs::copy_file(Fixture(), profile / "Stores" / "Mailbox - Sample" / "Inbox" / GetParam().fixture);
    }

    static fs::path Fixture() { return fs::path(PW_TEST_DATA) / "items" / GetParam().fixture; }

    test::ToolResult Host(std::vector<std::string> args) const {
        args.insert(args.begin(), {"--profile", profile.string()});
        return test::RunTool(PW_OUTLOOKHOST, args, {"PARCHWISE_PROFILE=" + profile.string(), "TMPDIR=" + tmp.string()});
    }

    test::ScopedTempDir work;
    fs::path profile = work.path() / "profile";
    fs::path tmp = work.path() / "tmp";
};

TEST_P(HostLongMailTest, EveryLineAndPictureOfTheMailIsPrintedWhole) {
    const auto registered = Host({"--register", PW_ADDIN_LIBRARY});
    ASSERT_EQ(registered.exitCode, 0) << registered.output;
    const fs::path pdf = work.path() / (GetParam().name + ".pdf");
    const auto run = Host({"--wait", "--folder", "Mailbox - Sample/Inbox", "--select", GetParam().subject, "--click",
                           "dnExportPopupMail/cmdExportPDF", "--answer", "file=" + pdf.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("Message box"), std::string::npos) << run.output;
    ASSERT_TRUE(fs::exists(pdf)) << run.output;

    const std::string text = test::PdfReadingText(pdf);
    const std::vector<std::string> lines = ShownLines(test::ReadEmlFile(Fixture()).textBody);
    ASSERT_GT(lines.size(), 4u);
    for (const std::string& line : lines) EXPECT_NE(text.find(line), std::string::npos) << line << " not in\n" << text;

    EXPECT_EQ(test::PdfImageCount(pdf), GetParam().pictures) << test::PdfImageListing(pdf);
    const std::vector<test::PdfPage> pages = test::PdfPageSizes(pdf);
    for (const test::PdfPicture& picture : test::PdfPictures(pdf)) {
        ASSERT_GE(picture.page, 1);
        ASSERT_LE(picture.page, static_cast<int>(pages.size()));
        const test::PdfPage& page = pages[picture.page - 1];
        EXPECT_GE(picture.top, 0) << "a picture is cut at the head of page " << picture.page;
        EXPECT_LE(picture.top + picture.height, page.height) << "a picture is cut at the foot of page " << picture.page;
        EXPECT_LE(picture.left + picture.width, page.width) << "a picture is cut at the edge of page " << picture.page;
    }
    for (std::size_t i = 0; i < pages.size(); ++i)
        EXPECT_GT(test::PdfInkIn(pdf, 0, 0, pages[i].width, pages[i].height, static_cast<int>(i) + 1), 0)
            << "page " << i + 1 << " of " << pages.size() << " is blank";
    EXPECT_TRUE(fs::is_empty(test::PrivateTempIn(tmp)));
}

INSTANTIATE_TEST_SUITE_P(
    Mails, HostLongMailTest,
    testing::Values(
        // A newsletter of a 580-pixel table whose rows each hold a table of <th> columns, each column's
        // table in a named division: the preheader, the logo, a poster of 580 by 997 pixels shown 540
        // wide, the offer, a rule, four icons in quarter columns and the footer.
        LongMailCase{"NewsletterOfNestedColumns", "Spring offer.eml",
                     "Spring offer: twenty per cent off every seed box", 6},
        // A notification in one narrow centred table whose one cell holds a named division: a table
        // of the change's facts, then thirty short paragraphs.
        LongMailCase{"NotificationInOneCell", "Move to the new platform.eml",
                     "Accounts payable: move to the new platform on 17 June", 1}),
    ::pw::test::CaseName());

}  // namespace
}  // namespace pw
