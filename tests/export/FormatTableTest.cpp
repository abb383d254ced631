#include <gtest/gtest.h>

#include "export/FormatTable.h"
#include "export/IllegalChars.h"
#include "shared/FileNames.h"
#include "tests/support/CaseName.h"
#include "tests/support/SharedObjectsBed.h"

namespace pw {
namespace {

struct StripCase {
    const char* name;
    std::string path;
    std::int16_t format;
    std::string expected;
};

void PrintTo(const StripCase& c, std::ostream* os) { *os << test::Quoted(c.path) << " as " << c.format; }

class RemoveFormatExtensionTest : public testing::TestWithParam<StripCase> {};

TEST_P(RemoveFormatExtensionTest, CutsOnlyTheFormatsOwnExtension) {
    EXPECT_EQ(RemoveFormatExtension(GetParam().path, GetParam().format), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, RemoveFormatExtensionTest,
    testing::Values(StripCase{"PdfUpperCase", "/out/report.PDF", 17, "/out/report"}, StripCase{"PdfLowerCase", "/out/report.pdf", 17, "/out/report"},
                    StripCase{"DocKeptForPdf", "/out/report.doc", 17, "/out/report.doc"}, StripCase{"NoExtension", "/out/report", 17, "/out/report"},
                    StripCase{"Docx", "/out/report.docx", 16, "/out/report"}, StripCase{"DocKeptForDocx", "/out/report.doc", 16, "/out/report.doc"},
                    StripCase{"Htm", "/out/report.htm", 10, "/out/report"}, StripCase{"Html", "/out/report.html", 10, "/out/report"},
                    StripCase{"HtmlUpperCase", "/out/report.HTML", 10, "/out/report"}, StripCase{"HtmlKeptForPdf", "/out/report.html", 17, "/out/report.html"},
                    StripCase{"OdtAfterInnerPoint", "/out/a.b.odt", 23, "/out/a.b"}, StripCase{"PointInFolderOnly", "/out/v1.2/report", 17, "/out/v1.2/report"},
                    StripCase{"TxtKeptForPdf", "/out/report.txt", 17, "/out/report.txt"}, StripCase{"TrailingPoint", "/out/report.", 17, "/out/report."},
                    StripCase{"UnknownFormat", "/out/report.pdf", 99, "/out/report.pdf"}, StripCase{"EmptyPath", "", 17, ""}),
                         ::pw::test::CaseName());

TEST(FormatTableTest, EachFormatHasItsExtensionAndFilter) {
    const std::vector<std::tuple<std::int16_t, std::string, std::string>> rows = {
        {0, ".doc", "Word documents (*.doc)|*.doc"},
        {6, ".rtf", "Rich Text (*.rtf)|*.rtf"},
        {9, ".mht", "Web Archive (*.mht)|*.mht"},
        {10, ".htm", "HTML documents (*.htm, *.html)|*.htm;*.html"},
        {16, ".docx", "Word 2007 (*.docx)|*.docx"},
        {17, ".pdf", "Portable Document (*.pdf)|*.pdf"},
        {18, ".xps", "XPS Document (*.xps)|*.xps"},
        {23, ".odt", "Open Document (*.odt)|*.odt"},
        {5, "", ""},
        {-1, "", ""}};
    for (const auto& [format, extension, filter] : rows) {
        EXPECT_EQ(GetExtensionForFormat(format), extension) << format;
        EXPECT_EQ(FilterForFormat(format), filter) << format;
    }
}

class SaveDialogTest : public test::SharedObjectsBed {};

TEST_F(SaveDialogTest, TheDialogShowsTheFormatsFilterWithoutAProposedName) {
    so.CommonDialogOptions.FileName = "/old/choice.pdf";
    responder.chooseFile(std::string("/out/report.pdf"));
    EXPECT_EQ(GetSaveFileNameForFormat(so, 17), "/out/report.pdf");
    ASSERT_EQ(responder.fileRequests.size(), 1u);
    const auto& request = responder.fileRequests[0];
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.filter, std::string("Portable Document (*.pdf)\0*.pdf", 31));
    EXPECT_EQ(request.flags, 5);
    EXPECT_EQ(request.fileName, "");
}

TEST_F(SaveDialogTest, ACancelledDialogGivesNothingAndAFormatOutsideTheTableNoDialog) {
    responder.chooseFile(std::nullopt);
    EXPECT_EQ(GetSaveFileNameForFormat(so, 0), "");
    EXPECT_EQ(responder.fileRequests.size(), 1u);
    EXPECT_EQ(GetSaveFileNameForFormat(so, 5), "");
    EXPECT_EQ(responder.fileRequests.size(), 1u);
    EXPECT_FALSE(reported());
}

struct CharsCase {
    const char* name;
    std::string text, expected;
};

void PrintTo(const CharsCase& c, std::ostream* os) { *os << c.name; }

class RemoveIllegalCharsTest : public testing::TestWithParam<CharsCase> {};

TEST_P(RemoveIllegalCharsTest, RemovesWhatAFileNameCannotHoldAndNothingElse) {
    EXPECT_EQ(RemoveIllegalChars(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RemoveIllegalCharsTest,
    testing::Values(CharsCase{"Reply", "Re: Q&A <notes>", "Re QA notes"},
                    CharsCase{"OtherPunctuation", "(draft) #3 100%", "(draft) #3 100%"},
                    CharsCase{"EachIllegal", "a\\b/c?d:e|f*g<h>i&j\"k", "abcdefghijk"},
                    CharsCase{"Blanks", "   ", "   "}, CharsCase{"OnlyIllegal", "\\/?:|*<>&\"", ""},
                    CharsCase{"NonAscii", "Größe: 5 €", "Größe 5 €"}, CharsCase{"Empty", "", ""},
                    CharsCase{"Climbing", "../../etc", "....etc"},
                    // Control characters go, as a folded subject header or a forged one brings them.
                    CharsCase{"LineBreakAndTab", "Invoice\r\n 4711\tdue", "Invoice 4711due"},
                    CharsCase{"BellAndDelete", "Bell\x07\x7f", "Bell"},
                    CharsCase{"NextLine", "C1\xC2\x85 next line", "C1 next line"},
                    CharsCase{"Long", std::string(300, 'x'), std::string(kMaxCleanNameBytes, 'x')}),
    ::pw::test::CaseName());

}  // namespace
}  // namespace pw
