// A mail page pointing at a private file of the user's and at a tracking server, converted into every
// format: only the mail's own picture reaches the document, and no address is left to fetch.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "tests/integration/support/OfficeTestSupport.h"
#include "tests/integration/support/PdfReadBack.h"
#include "tests/support/CaseName.h"
#include "tests/support/ScopedTempDir.h"

namespace pw::test {
namespace {

namespace fs = std::filesystem;

fs::path Pages() { return fs::path(PW_TEST_DATA) / "office" / "pages"; }

int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

int EntriesUnder(const std::vector<std::string>& entries, const std::string& folder) {
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const std::string& entry) {
        return entry.rfind(folder, 0) == 0 && entry.size() > folder.size();
    }));
}

struct LeakCase {
    const char* name;
    int format;
    const char* extension;
    bool zipped;
};

void PrintTo(const LeakCase& c, std::ostream* os) { *os << c.name; }

class PageLeakTest : public testing::TestWithParam<LeakCase> {
protected:
    // The page two folders below the private file, its own picture in its "_files" folder.
    void SetUp() override {
        fs::copy_file(Pages() / "secret.png", secret());
        fs::create_directories(mail() / "leaks_files");
        fs::copy_file(SamplePicture(), mail() / "leaks_files" / "image001.png");
        std::string page = ReadText(Pages() / "leaks.htm");
        for (auto at = page.find("@SECRET@"); at != std::string::npos; at = page.find("@SECRET@"))
            page.replace(at, 8, secret().string());
        std::ofstream(mail() / "leaks.htm", std::ios::binary) << page;
    }

    fs::path secret() const { return work_.path() / "secret.png"; }
    fs::path mail() const { return work_.path() / "temp" / "mail"; }

    ScopedTempDir work_;
};

TEST_P(PageLeakTest, OnlyTheMailsOwnPictureAndNoAddressToFetch) {
    const LeakCase& c = GetParam();
    const fs::path target = work_.path() / (std::string("statement") + c.extension);
    ConvertAsWordDoes(*SharedWord(), mail() / "leaks.htm", target, c.format);
    ASSERT_TRUE(fs::exists(target));

    const std::string contents = DocumentContents(target, c.zipped);
    EXPECT_EQ(contents.find("tracker.example"), std::string::npos);
    EXPECT_EQ(contents.find(secret().string()), std::string::npos);
    EXPECT_EQ(contents.find("secret.png"), std::string::npos);

    switch (c.format) {
    case word::wdFormatPDF: {
        const std::string listing = PdfImageListing(target);
        EXPECT_EQ(PdfImageCount(target), 1) << listing;
        EXPECT_NE(listing.find(" image      40    30 "), std::string::npos) << listing;
        const std::string text = PdfText(target);
        EXPECT_NE(text.find("Kind regards, Hollow Bank"), std::string::npos) << text;
        EXPECT_EQ(text.find("Object"), std::string::npos) << "a frame's stand-in is drawn: " << text;
        break;
    }
    case word::wdFormatDocumentDefault:
        EXPECT_EQ(EntriesUnder(ZipEntries(target), "word/media/"), 1);
        EXPECT_EQ(ZipMember(target, "word/_rels/document.xml.rels").find("External"), std::string::npos);
        break;
    case word::wdFormatOpenDocumentText:
        EXPECT_EQ(EntriesUnder(ZipEntries(target), "Pictures/"), 1);
        EXPECT_EQ(ZipMember(target, "content.xml").find("draw:floating-frame"), std::string::npos);
        EXPECT_EQ(ZipMember(target, "meta.xml").find("meta:auto-reload"), std::string::npos);
        break;
    case word::wdFormatFilteredHTML:
        EXPECT_EQ(Count(contents, "src=\"data:image/"), 1);
        EXPECT_EQ(Count(contents, "url("), 0);
        break;
    case word::wdFormatWebArchive:
        EXPECT_EQ(Count(contents, "Content-Type: image/"), 1);
        EXPECT_EQ(Count(contents, "url("), 0);
        EXPECT_EQ(Count(contents, "http-equiv=\"refresh\""), 0);
        break;
    case word::wdFormatXPS:
        // Made from the PDF: the mail's picture is the only one on the page.
        EXPECT_LE(EntriesUnder(ZipEntries(target), "Resources/Images/"), 1);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, PageLeakTest,
                         testing::Values(LeakCase{"Pdf", word::wdFormatPDF, ".pdf", false},
                                         LeakCase{"Docx", word::wdFormatDocumentDefault, ".docx", true},
                                         LeakCase{"Odt", word::wdFormatOpenDocumentText, ".odt", true},
                                         LeakCase{"Htm", word::wdFormatFilteredHTML, ".htm", false},
                                         LeakCase{"Mht", word::wdFormatWebArchive, ".mht", false},
                                         LeakCase{"Xps", word::wdFormatXPS, ".xps", true}),
                         ::pw::test::CaseName());

}  // namespace
}  // namespace pw::test
