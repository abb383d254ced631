#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/office/PageEncoding.h"

#include "tests/support/CaseName.h"

namespace pw::office {
namespace {

struct EncodingCase {
    const char* name;
    std::string bytes;
    std::optional<std::string> text;
};

void PrintTo(const EncodingCase& c, std::ostream* os) {
    *os << "bytes=" << test::Quoted(c.bytes) << " text=" << (c.text ? test::Quoted(*c.text) : "nullopt");
}

class PageEncodingTest : public testing::TestWithParam<EncodingCase> {};

TEST_P(PageEncodingTest, ReadsThePageAsThePlatformDoes) { EXPECT_EQ(PageTextInUtf8(GetParam().bytes), GetParam().text); }

const std::string kLatin1Meta = "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">";

INSTANTIATE_TEST_SUITE_P(
    Cases, PageEncodingTest,
    testing::Values(
        EncodingCase{"UndeclaredUtf8", "<p>Gr\xC3\xBC\xC3\x9F" "e</p>", "<p>Gr\xC3\xBC\xC3\x9F" "e</p>"},
        EncodingCase{"UndeclaredWindows1252", "<p>Fr\xE4" "che \x80 5 \x93quoted\x94</p>",
                     "<p>Fr\xC3\xA4" "che \xE2\x82\xAC 5 \xE2\x80\x9Cquoted\xE2\x80\x9D</p>"},
        EncodingCase{"Latin1ReadsAsWindows1252", kLatin1Meta + "<p>\xE4 \x80</p>", kLatin1Meta + "<p>\xC3\xA4 \xE2\x82\xAC</p>"},
        EncodingCase{"CharsetAttribute", "<meta charset='windows-1251'><p>\xCF\xF0\xE8\xE2\xE5\xF2</p>",
                     "<meta charset='windows-1251'><p>\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82</p>"},
        EncodingCase{"ShiftJis", "<meta http-equiv=content-type content='text/html;charset=Shift_JIS'>\x93\xFA\x96\x7B",
                     "<meta http-equiv=content-type content='text/html;charset=Shift_JIS'>\xE6\x97\xA5\xE6\x9C\xAC"},
        EncodingCase{"Iso2022Jp", "<meta charset=\"iso-2022-jp\">\x1B$BF|K\\\x1B(B",
                     "<meta charset=\"iso-2022-jp\">\xE6\x97\xA5\xE6\x9C\xAC"},
        EncodingCase{"ByteTheCharsetLacks", "<meta charset=\"shift_jis\">a\xFD" "b", "<meta charset=\"shift_jis\">a\xEF\xBF\xBD" "b"},
        EncodingCase{"DeclaredUtf8Stays", "<meta charset=utf-8><p>\xE4</p>", "<meta charset=utf-8><p>\xE4</p>"},
        EncodingCase{"Utf8MarkDropped", "\xEF\xBB\xBF<p>\xC3\xA4</p>", "<p>\xC3\xA4</p>"},
        EncodingCase{"Utf16LittleEndian", std::string("\xFF\xFE<\0p\0>\0\xE4\0", 10), "<p>\xC3\xA4"},
        EncodingCase{"Utf16BigEndian", std::string("\xFE\xFF\0<\0p\0>\x65\xE5", 10), "<p>\xE6\x97\xA5"},
        EncodingCase{"UnknownCharset", "<meta charset=x-no-such-charset><p>\xE4</p>", std::nullopt},
        // Labels of the Encoding Standard's table that iconv does not know by that name.
        EncodingCase{"Koi8RByItsUnderscoreLabel", "<meta charset=koi8_r><p>\xF0\xD2\xC9\xD7\xC5\xD4</p>",
                     "<meta charset=koi8_r><p>\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82</p>"},
        EncodingCase{"KoreanOfWindows", "<meta content='text/html; charset=ks_c_5601-1987' http-equiv=Content-Type>\xB0\xA1\x81" "A",
                     "<meta content='text/html; charset=ks_c_5601-1987' http-equiv=Content-Type>\xEA\xB0\x80\xEA\xB0\x82"},
        EncodingCase{"UserDefinedReadsAsWindows1252", "<meta charset=x-user-defined>\x93" "a\x94",
                     "<meta charset=x-user-defined>\xE2\x80\x9C" "a\xE2\x80\x9D"},
        EncodingCase{"AsciiReadsAsWindows1252", "<meta charset=US-ASCII>\x80", "<meta charset=US-ASCII>\xE2\x82\xAC"},
        EncodingCase{"Utf16LabelOfTheTableStays", "<meta charset=unicode><p>\xC3\xA4</p>", "<meta charset=unicode><p>\xC3\xA4</p>"}),
    ::pw::test::CaseName());

TEST(PageEncodingDeclarationTest, TellsTheDeclaringMetaElements) {
    const auto declares = [](const std::string& page) { return DeclaresCharset(ScanPage(page).tags.at(0)); };
    EXPECT_TRUE(declares("<meta charset=utf-8>"));
    EXPECT_TRUE(declares("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html\">"));
    EXPECT_FALSE(declares("<meta http-equiv=refresh content=\"0;url=x\">"));
    EXPECT_FALSE(declares("<meta name=generator content=\"charset=utf-8\">"));
    EXPECT_FALSE(declares("<p charset=utf-8>"));
}

}  // namespace
}  // namespace pw::office
