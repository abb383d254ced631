#include <gtest/gtest.h>

#include "processing/HtmlStyles.h"

#include "tests/support/CaseName.h"

namespace pw {
namespace {

struct StyleCase {
    const char* name;
    std::string html;
    std::string expected;
    friend void PrintTo(const StyleCase& c, std::ostream* os) { *os << c.name; }
};

class RemoveStyleElementsTest : public testing::TestWithParam<StyleCase> {};

TEST_P(RemoveStyleElementsTest, TakesOutWholeStyleElementsOnly) {
    EXPECT_EQ(RemoveStyleElements(GetParam().html), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RemoveStyleElementsTest,
    testing::Values(
        StyleCase{"Plain", "<head><style>p{color:red}</style></head><p>Hi</p>", "<head></head><p>Hi</p>"},
        // Outlook hides its styles in a comment inside the element: nothing of it may stay behind.
        StyleCase{"CommentedContent", "<style><!--\r\np.MsoNormal{margin:0}\r\n--></style><p>Hi</p>", "<p>Hi</p>"},
        StyleCase{"AttributesAndCapitals", "<STYLE type=\"text/css\" media=\"a>b\">p{}</STYLE ><p>x</p>", "<p>x</p>"},
        StyleCase{"MixedCase", "<StYlE>p{}</sTyLe><p>x</p>", "<p>x</p>"},
        StyleCase{"Several", "<style>a{}</style><p>1</p><style id=\"s\">b{}</style><p>2</p>", "<p>1</p><p>2</p>"},
        StyleCase{"EndTagInsideTheTextOfAnotherTagsName", "<style>a{}</styles></style>x", "x"},
        StyleCase{"OtherElements", "<styles>x</styles><stylesheet/><p style=\"a\">y</p>",
                  "<styles>x</styles><stylesheet/><p style=\"a\">y</p>"},
        StyleCase{"InsideAComment", "<!-- <style>p{}</style> --><p>x</p>", "<!-- <style>p{}</style> --><p>x</p>"},
        StyleCase{"ConditionalComment", "<!--[if gte mso 9]><style>v\\:*{}</style><![endif]--><p>x</p>",
                  "<!--[if gte mso 9]><style>v\\:*{}</style><![endif]--><p>x</p>"},
        StyleCase{"NeverClosed", "<p>x</p><style>p{}", "<p>x</p><style>p{}"},
        StyleCase{"OpeningTagNeverClosed", "<p>x</p><style", "<p>x</p><style"},
        StyleCase{"OrphanEndTag", "<p>x</p></style>", "<p>x</p></style>"},
        StyleCase{"NoStyle", "<html><body>&lt;style&gt;</body></html>", "<html><body>&lt;style&gt;</body></html>"},
        StyleCase{"Empty", "", ""}),
                         ::pw::test::CaseName());

TEST(HtmlStylesTest, LeavesNoCommentEndBehindWhereTheOldRewriteDid) {
    const std::string html = "<style type=\"text/css\"><!-- a{} --></style><p>Body</p>";
    const std::string cleaned = RemoveStyleElements(html);
    EXPECT_EQ(cleaned.find("-->"), std::string::npos) << cleaned;
    EXPECT_EQ(cleaned, "<p>Body</p>");
}

}  // namespace
}  // namespace pw
