#include <gtest/gtest.h>

#include "export/HtmlTagStrippers.h"
#include "tests/support/CaseName.h"

namespace pw {
namespace {

struct StripCase {
    const char* name;
    std::string page, documentStripped, closingStripped;
};

void PrintTo(const StripCase& c, std::ostream* os) { *os << c.name; }

class HtmlTagStripperTest : public testing::TestWithParam<StripCase> {};

TEST_P(HtmlTagStripperTest, RemovesOnlyTheBareTagsAsWritten) {
    EXPECT_EQ(StripHtmlDocumentTags(GetParam().page), GetParam().documentStripped);
    EXPECT_EQ(StripHtmlClosingTags(GetParam().page), GetParam().closingStripped);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, HtmlTagStripperTest,
    testing::Values(
        StripCase{"BareLowerCase", "<html><head></head><body><p>Hi</p></body></html>", "<head></head><p>Hi</p>",
                  "<html><head></head><body><p>Hi</p>"},
        StripCase{"BareUpperCase", "<HTML><BODY>Hi</BODY></HTML>", "Hi", "<HTML><BODY>Hi"},
        StripCase{"TagsWithAttributesStay", "<html xmlns:o=\"urn:o\"><body lang=EN-US link=\"#0563C1\">Hi</body></html>",
                  "<html xmlns:o=\"urn:o\"><body lang=EN-US link=\"#0563C1\">Hi",
                  "<html xmlns:o=\"urn:o\"><body lang=EN-US link=\"#0563C1\">Hi"},
        StripCase{"MixedCaseStays", "<Html><Body>Hi</Body></Html>", "<Html><Body>Hi</Body></Html>",
                  "<Html><Body>Hi</Body></Html>"},
        StripCase{"EveryOccurrence", "<body>a</body><body>b</body>", "ab", "<body>a<body>b"},
        StripCase{"NothingToRemove", "<p>plain</p>", "<p>plain</p>", "<p>plain</p>"}),
    ::pw::test::CaseName());

}  // namespace
}  // namespace pw
