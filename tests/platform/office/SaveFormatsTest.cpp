#include <gtest/gtest.h>

#include <array>

#include "platform/office/SaveFormats.h"
#include "platform/office/Word.h"
#include "platform/office/WordErrors.h"

#include "tests/support/CaseName.h"

namespace pw::word {
namespace {

struct FormatCase {
    int number;
    SaveRoute route;
    const char* filterName;
    const char* extension;
};

void PrintTo(const FormatCase& c, std::ostream* os) {
    constexpr std::array routes{"Filter", "WebArchive", "Xps"};
    *os << "number=" << c.number << " route=" << routes.at(static_cast<std::size_t>(c.route))
        << " filterName=" << test::Quoted(c.filterName) << " extension=" << test::Quoted(c.extension);
}

class SaveFormatsTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(SaveFormatsTest, EachWordFormatHasItsWriter) {
    const SaveFormat& format = SaveFormatOf(GetParam().number);
    EXPECT_EQ(format.number, GetParam().number);
    EXPECT_EQ(format.route, GetParam().route);
    EXPECT_EQ(format.filterName, GetParam().filterName);
    EXPECT_EQ(format.extension, GetParam().extension);
}

INSTANTIATE_TEST_SUITE_P(
    TheEightFormats, SaveFormatsTest,
    ::testing::Values(FormatCase{wdFormatPDF, SaveRoute::Filter, "writer_pdf_Export", ".pdf"},
                      FormatCase{wdFormatDocument97, SaveRoute::Filter, "MS Word 97", ".doc"},
                      FormatCase{wdFormatDocumentDefault, SaveRoute::Filter, "MS Word 2007 XML", ".docx"},
                      FormatCase{wdFormatRTF, SaveRoute::Filter, "Rich Text Format", ".rtf"},
                      FormatCase{wdFormatOpenDocumentText, SaveRoute::Filter, "writer8", ".odt"},
                      FormatCase{wdFormatFilteredHTML, SaveRoute::Filter, "HTML (StarWriter)", ".htm"},
                      // The archive is made from the office's HTML, the XPS from its PDF.
                      FormatCase{wdFormatWebArchive, SaveRoute::WebArchive, "HTML (StarWriter)", ".htm"},
                      FormatCase{wdFormatXPS, SaveRoute::Xps, "writer_pdf_Export", ".pdf"}),
    [](const auto& info) { return "format" + std::to_string(info.param.number); });

TEST(SaveFormatsTest, FilteredHtmlCarriesItsPicturesInside) {
    EXPECT_EQ(SaveFormatOf(wdFormatFilteredHTML).filterOptions, "EmbedImages");
    EXPECT_EQ(SaveFormatOf(wdFormatWebArchive).filterOptions, "");
}

TEST(SaveFormatsTest, ANumberOutsideTheTableRaisesCommandFailed) {
    for (int number : {1, 2, 5, 8, 12, 19, 24, -1, 99}) {
        try {
            SaveFormatOf(number);
            ADD_FAILURE() << number << " raised nothing";
        } catch (const Err& e) {
            EXPECT_EQ(e.number(), wderr::CommandFailed) << number;
        }
    }
}

}  // namespace
}  // namespace pw::word
