#include "platform/core/AsciiText.h"

#include <gtest/gtest.h>

#include "tests/support/CaseName.h"

namespace pw {
namespace {

struct HexDigitCase {
    const char* name;
    char digit;
    int value;
};

void PrintTo(const HexDigitCase& c, std::ostream* os) {
    *os << "digit=" << test::Quoted(std::string(1, c.digit)) << " value=" << c.value;
}

class HexDigitValueTest : public testing::TestWithParam<HexDigitCase> {};

TEST_P(HexDigitValueTest, GivesTheDigitsValueOrMinusOne) { EXPECT_EQ(HexDigitValue(GetParam().digit), GetParam().value); }

INSTANTIATE_TEST_SUITE_P(Cases, HexDigitValueTest,
                         testing::Values(HexDigitCase{"Zero", '0', 0}, HexDigitCase{"Nine", '9', 9},
                                         HexDigitCase{"LowerA", 'a', 10}, HexDigitCase{"LowerF", 'f', 15},
                                         HexDigitCase{"UpperA", 'A', 10}, HexDigitCase{"UpperF", 'F', 15},
                                         HexDigitCase{"LetterAfterF", 'g', -1}, HexDigitCase{"UpperAfterF", 'G', -1},
                                         HexDigitCase{"BeforeZero", '/', -1}, HexDigitCase{"AfterNine", ':', -1},
                                         HexDigitCase{"Nul", '\0', -1}, HexDigitCase{"HighByte", '\xE4', -1}),
                         ::pw::test::CaseName());

TEST(HexByteAtTest, ReadsTwoDigitsOfEitherCaseAndNothingShort) {
    EXPECT_EQ(HexByteAt("%4a", 1), 'J');
    EXPECT_EQ(HexByteAt("%4A", 1), 'J');
    EXPECT_EQ(HexByteAt("FFx", 0), '\xFF');
    EXPECT_EQ(HexByteAt("%4", 1), std::nullopt);     // one digit left
    EXPECT_EQ(HexByteAt("%", 1), std::nullopt);      // at the end
    EXPECT_EQ(HexByteAt("%4", 7), std::nullopt);     // beyond the end
    EXPECT_EQ(HexByteAt("%4G", 1), std::nullopt);    // a second digit that is none
    EXPECT_EQ(HexByteAt("%\xE4" "1", 1), std::nullopt);
}

struct PercentCase {
    const char* name;
    std::string text;
    std::string decoded;
};

void PrintTo(const PercentCase& c, std::ostream* os) {
    *os << "text=" << test::Quoted(c.text) << " decoded=" << test::Quoted(c.decoded);
}

class PercentDecodedTest : public testing::TestWithParam<PercentCase> {};

TEST_P(PercentDecodedTest, ReplacesEachEscapeAndKeepsTheRest) {
    EXPECT_EQ(PercentDecoded(GetParam().text), GetParam().decoded);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PercentDecodedTest,
    testing::Values(PercentCase{"NoEscape", "my chart.png", "my chart.png"},
                    PercentCase{"Space", "my%20chart.png", "my chart.png"},
                    PercentCase{"EitherCase", "%e4%C3%A4", "\xE4\xC3\xA4"},
                    PercentCase{"NulByte", "a%00b", std::string("a\0b", 3)},
                    PercentCase{"EscapedPercentIsDecodedOnce", "100%2541", "100%41"},
                    PercentCase{"PercentAtTheEnd", "100%", "100%"},
                    PercentCase{"OneDigitAtTheEnd", "a%4", "a%4"},
                    PercentCase{"InvalidDigit", "a%4G%41", "a%4GA"},
                    PercentCase{"EscapeAtTheVeryEnd", "image%31", "image1"},
                    PercentCase{"Empty", "", ""}),
    ::pw::test::CaseName());

struct LowerCase {
    const char* name;
    std::string text;
    std::string lower;
};

void PrintTo(const LowerCase& c, std::ostream* os) {
    *os << "text=" << test::Quoted(c.text) << " lower=" << test::Quoted(c.lower);
}

class LowerAsciiTest : public testing::TestWithParam<LowerCase> {};

TEST_P(LowerAsciiTest, LowersAToZAndNothingElse) {
    EXPECT_EQ(LowerAscii(GetParam().text), GetParam().lower);
    std::string byByte;
    for (const char c : GetParam().text) byByte += LowerAscii(c);
    EXPECT_EQ(byByte, GetParam().lower);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LowerAsciiTest,
    testing::Values(LowerCase{"Letters", "Image.PNG", "image.png"},
                    LowerCase{"Edges", "@AZ[`az{", "@az[`az{"},
                    LowerCase{"DigitsAndSigns", "X-1_2.%41", "x-1_2.%41"},
                    // UTF-8 and Latin-1 upper-case letters stay: the bytes above 0x7F are data.
                    LowerCase{"Utf8LettersStay", "\xC3\x84RGER.HTM", "\xC3\x84rger.htm"},
                    LowerCase{"Latin1LettersStay", "\xC4rger", "\xC4rger"},
                    LowerCase{"Empty", "", ""}),
    ::pw::test::CaseName());

}  // namespace
}  // namespace pw
