// Mail pages printed as a user reads them: nothing cut at the right edge or lost after a tall picture or
// with a row taller than the page, no blank page at the end, every script drawn, a page that names no
// charset read in the platform's own.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/integration/support/OfficeTestSupport.h"
#include "tests/integration/support/PdfReadBack.h"
#include "tests/support/CaseName.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScopedTempDir.h"

namespace pw::test {
namespace {

namespace fs = std::filesystem;

class PagePrintingTest : public testing::Test {
protected:
    // The fixture page, with its picture folder if it has one, converted to a PDF on the paper.
    fs::path Printed(const std::string& page, int paperSize = word::wdPaperLetter) const {
        const fs::path pages = fs::path(PW_TEST_DATA) / "office" / "pages";
        fs::copy_file(pages / (page + ".htm"), work_.path() / (page + ".htm"));
        if (fs::exists(pages / (page + "_files")))
            fs::copy(pages / (page + "_files"), work_.path() / (page + "_files"));
        const fs::path pdf = work_.path() / (page + ".pdf");
        ConvertAsWordDoes(*SharedWord(), work_.path() / (page + ".htm"), pdf, word::wdFormatPDF, paperSize);
        return pdf;
    }

    static const PdfWord* Find(const std::vector<PdfWord>& words, const std::string& text) {
        for (const PdfWord& word : words)
            if (word.text == text) return &word;
        return nullptr;
    }

    ScopedTempDir work_;
};

struct WideCase {
    const char* name;
    const char* page;
    int paperSize;
    const char* lastWord;  // at the end of the widest line
};

void PrintTo(const WideCase& c, std::ostream* os) { *os << c.name; }

class WideContentTest : public PagePrintingTest, public testing::WithParamInterface<WideCase> {};

TEST_P(WideContentTest, NothingReachesIntoTheRightMargin) {
    const fs::path pdf = Printed(GetParam().page, GetParam().paperSize);
    const PdfPage page = PdfPageSize(pdf);
    const double edge = page.width - kImportedPageRightMargin;
    const std::vector<PdfWord> words = PdfWords(pdf);
    ASSERT_NE(Find(words, GetParam().lastWord), nullptr) << "the end of the line is cut off: " << PdfText(pdf);
    for (const PdfWord& word : words) EXPECT_LE(word.xMax, edge + 0.5) << word.text;
    // Neither text, nor a rule, nor a picture is drawn in the margin.
    EXPECT_EQ(PdfInkIn(pdf, edge + 1, 0, page.width, page.height), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, WideContentTest,
    testing::Values(WideCase{"TableOf1100PixelsOnLetter", "wide-table", word::wdPaperLetter, "Pending"},
                    WideCase{"TableOf1100PixelsOnA4", "wide-table", word::wdPaperA4, "Pending"},
                    WideCase{"NestedNewsletterOnLetter", "newsletter", word::wdPaperLetter, "RightEnd"},
                    WideCase{"NestedNewsletterOnA4", "newsletter", word::wdPaperA4, "RightEnd"},
                    WideCase{"PictureOf1400PixelsOnLetter", "banner", word::wdPaperLetter, "there."},
                    WideCase{"PictureOf1400PixelsOnA4", "banner", word::wdPaperA4, "there."}),
    ::pw::test::CaseName());

TEST_F(PagePrintingTest, AWidePictureShrinksWholeAndKeepsItsProportions) {
    const fs::path pdf = Printed("banner");
    const PdfPage page = PdfPageSize(pdf);
    ASSERT_EQ(PdfImageCount(pdf), 1);
    // 1400 by 200 pixels across the text area: about 527 by 75 points, drawn from margin to margin.
    const double left = 0.79 * 72, right = page.width - kImportedPageRightMargin;
    const std::vector<PdfWord> words = PdfWords(pdf);
    const PdfWord* above = Find(words, "Monday.");
    const PdfWord* below = Find(words, "See");
    ASSERT_TRUE(above && below);
    EXPECT_NEAR(below->yMin - above->yMax, (right - left) * 200 / 1400, 25.0);
    EXPECT_GT(PdfInkIn(pdf, right - 10, above->yMax + 20, right - 2, below->yMin - 20), 100);
    EXPECT_GT(PdfInkIn(pdf, left + 2, above->yMax + 20, left + 10, below->yMin - 20), 100);
}

// A newsletter's poster of 580 by 997 pixels, 10.4 inches at the page's 96 pixels an inch, with five
// pictures and the footer after it in the same cell.
TEST_F(PagePrintingTest, APictureTallerThanTheTextAreaShrinksToItAndWhatFollowsIsPrinted) {
    const fs::path pdf = Printed("poster");
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find("PosterEnd"), std::string::npos) << text;
    EXPECT_NE(text.find("FooterEnd"), std::string::npos) << text;
    const std::string pictures = PdfImageListing(pdf);
    EXPECT_EQ(PdfImageCount(pdf), 6) << pictures;
    // Drawn whole on the first page: its lower border just above the bottom margin, nothing in it.
    const PdfPage page = PdfPageSize(pdf);
    const double bottom = page.height - kImportedPageBottomMargin;
    EXPECT_GT(PdfInkIn(pdf, 100, bottom - 12, 500, bottom - 1), 1000);
    EXPECT_EQ(PdfInkIn(pdf, 0, bottom + 1, page.width, page.height), 0);
    // Its proportions kept: as many pixels an inch across as down.
    const std::regex poster(R"(\s580\s+997\s.*\s(\d+)\s+(\d+)\s+\S+\s+\S+\s*)");
    std::smatch found;
    ASSERT_TRUE(std::regex_search(pictures, found, poster)) << pictures;
    EXPECT_EQ(found[1], found[2]) << pictures;
}

// An online shop's notice in windows-1251, whose tables end just above the foot of the page.
TEST_F(PagePrintingTest, APageEndingInATableAtTheFootOfThePageHasNoBlankPageAfterIt) {
    const fs::path pdf = Printed("russian-order");
    const std::string text = PdfText(pdf);
    for (const std::string shown : {"Здравствуйте, Иван Петрович!", "Итого к оплате:", "domuyut.example.ru."})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << " not in\n" << text;
    const std::vector<PdfPage> pages = PdfPageSizes(pdf);
    EXPECT_EQ(pages.size(), 1u);
    for (std::size_t i = 0; i < pages.size(); ++i)
        EXPECT_GT(PdfInkIn(pdf, 0, 0, pages[i].width, pages[i].height, static_cast<int>(i) + 1), 0)
            << "page " << i + 1 << " is blank";
}

struct TallRowCase {
    const char* name;
    const char* page;
};

void PrintTo(const TallRowCase& c, std::ostream* os) { *os << c.name; }

class TallRowTest : public PagePrintingTest, public testing::WithParamInterface<TallRowCase> {};

// A memo header, then a narrow table whose one cell holds thirty paragraphs, more than a page: the
// row starts under the header and goes on over the next page, down to its last line.
TEST_P(TallRowTest, ARowTallerThanThePageGoesOnOnTheNextPage) {
    const fs::path pdf = Printed(GetParam().page);
    const std::string first = RunTool("pdftotext", {"-f", "1", "-l", "1", pdf.string(), "-"}).output;
    EXPECT_NE(first.find("Dear colleague,"), std::string::npos) << "the table left the first page:\n" << first;
    const std::string text = PdfReadingText(pdf);
    for (const std::string shown :
         {"Open invoices are moved with their full history, including comments and attachments.",
          "We expect some questions in the first days and thank you for your patience.",
          "Finance Systems Project Team LastLine"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << " not in\n" << text;
    const std::vector<PdfPage> pages = PdfPageSizes(pdf);
    EXPECT_EQ(pages.size(), 2u);
    for (std::size_t i = 0; i < pages.size(); ++i)
        EXPECT_GT(PdfInkIn(pdf, 0, 0, pages[i].width, pages[i].height, static_cast<int>(i) + 1), 0)
            << "page " << i + 1 << " is blank";
}

// The office keeps on one page a heading row, and a row holding a named division around a table.
INSTANTIATE_TEST_SUITE_P(Pages, TallRowTest,
                         testing::Values(TallRowCase{"RowOfTheTableHead", "tall-heading-row"},
                                         TallRowCase{"RowHoldingANamedDivisionAroundATable", "tall-section-row"}),
                         ::pw::test::CaseName());

TEST_F(PagePrintingTest, JapaneseIsDrawnInAFontThatHasItsCharacters) {
    const fs::path pdf = Printed("japanese");
    const std::string minutes = "\xE4\xBC\x9A\xE8\xAD\xB0\xE3\x81\xAE\xE8\xAD\xB0\xE4\xBA\x8B\xE9\x8C\xB2\xE3\x82\x92"
                                "\xE3\x81\x8A\xE9\x80\x81\xE3\x82\x8A\xE3\x81\x97\xE3\x81\xBE\xE3\x81\x99";  // 会議の議事録をお送りします
    const std::vector<PdfWord> words = PdfWords(pdf);
    const PdfWord* word = Find(words, minutes);
    ASSERT_NE(word, nullptr) << PdfText(pdf);
    const std::string fonts = PdfFontListing(pdf);
    EXPECT_NE(fonts.find("CJK"), std::string::npos) << fonts;
    EXPECT_GT(PdfInkIn(pdf, word->xMin, word->yMin, word->xMax, word->yMax), 100);
}

TEST_F(PagePrintingTest, EmojiAreDrawnNotLeftOut) {
    const fs::path pdf = Printed("emoji");
    const std::vector<PdfWord> words = PdfWords(pdf);
    for (const std::string emoji : {"\xF0\x9F\x8E\x89", "\xF0\x9F\x91\x8D"}) {
        const PdfWord* word = Find(words, emoji);
        ASSERT_NE(word, nullptr) << PdfText(pdf);
        EXPECT_GT(PdfInkIn(pdf, word->xMin, word->yMin, word->xMax, word->yMax), 10) << emoji << " is not drawn";
    }
}

TEST_F(PagePrintingTest, APageWithoutCharsetIsReadAsWindows1252) {
    const std::string text = PdfText(Printed("no-charset"));
    EXPECT_NE(text.find("Fr\xC3\xA4" "che Gr\xC3\xBC\xC3\x9F" "e aus K\xC3\xB6ln \xE2\x80\x93 5 \xE2\x82\xAC"),
              std::string::npos)
        << text;
}

}  // namespace
}  // namespace pw::test
