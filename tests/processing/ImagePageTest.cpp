#include "processing/ImagePage.h"

#include <gtest/gtest.h>

#include <locale>

#include "tests/support/CaseName.h"

namespace pw {
namespace {

TEST(ImagePageTest, WithoutASizeThePageShowsTheCaptionAndThePicture) {
    EXPECT_EQ(ImagePageText("scan.png", "data:image/png;base64,iVBORw0KGgo=", 0, 0),
              "<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n"
              "<title>Image</title>\r\n</head>\r\n<body>\r\n<p>scan.png</p>\r\n<p>\r\n"
              "<img border=\"0\" src=\"data:image/png;base64,iVBORw0KGgo=\">\r\n</p>\r\n</body>\r\n</html>");
}

TEST(ImagePageTest, WithASizeThePictureStatesItsWidthAndHeight) {
    const std::string page = ImagePageText("scan.png", "data:image/jpeg;base64,/9j/", 600, 198.67549f);
    EXPECT_NE(page.find("\r\n<img border=\"0\" src=\"data:image/jpeg;base64,/9j/\" width=\"600\" height=\"198.6755\">\r\n"),
              std::string::npos)
        << page;
}

TEST(ImagePageTest, TheCaptionAndTheAddressAreEscaped) {
    const std::string page = ImagePageText("<b>Q&A \"final\" 'v2'</b>.png", "data:,a\"b&c", 40, 30);
    EXPECT_NE(page.find("<p>&lt;b&gt;Q&amp;A &quot;final&quot; &#39;v2&#39;&lt;/b&gt;.png</p>"), std::string::npos)
        << page;
    EXPECT_NE(page.find("src=\"data:,a&quot;b&amp;c\" width=\"40\" height=\"30\""), std::string::npos) << page;
}

struct NumberCase {
    const char* name;
    float value;
    const char* text;
};

void PrintTo(const NumberCase& c, std::ostream* os) { *os << "value=" << c.value << " text=" << test::Quoted(c.text); }

class SingleTextTest : public testing::TestWithParam<NumberCase> {};

// A reader that writes the fraction after a comma, as many users' settings do.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST_P(SingleTextTest, SevenSignificantDigitsAPointAndNoTrailingZeros) {
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    const std::string text = SingleText(GetParam().value);
    std::locale::global(previous);
    EXPECT_EQ(text, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Numbers, SingleTextTest,
                         testing::Values(NumberCase{"Whole", 300, "300"}, NumberCase{"WholeWithInnerZero", 903, "903"}, NumberCase{"OneDecimal", 541.8f, "541.8"},
                                         NumberCase{"RoundedToSevenDigits", 198.67549f, "198.6755"}, NumberCase{"Fraction", 0.5f, "0.5"},
                                         NumberCase{"RoundedUpToWhole", 299.99999f, "300"}, NumberCase{"TwoDecimals", 1.25f, "1.25"},
                                         NumberCase{"RoundedAfterSevenDigits", 12345.678f, "12345.68"}),
                         ::pw::test::CaseName());

}  // namespace
}  // namespace pw
