#include <gtest/gtest.h>

#include "platform/outlook/sim/PlainTextHtml.h"
#include "tests/support/CaseName.h"

namespace pw::outlook::sim {
namespace {

constexpr const char* kNbsp = "\xC2\xA0";

struct SpacingCase {
    std::string name;
    std::string line;
    std::string shown;  // "~" stands for a no-break space
};

void PrintTo(const SpacingCase& c, std::ostream* os) { *os << c.name; }

std::string Tilde(std::string text) {
    for (auto at = text.find(kNbsp); at != std::string::npos; at = text.find(kNbsp, at)) text.replace(at, 2, "~");
    return text;
}

class KeepSpacingTest : public testing::TestWithParam<SpacingCase> {};

TEST_P(KeepSpacingTest, RunsOfSpacesAndTabStopsKeepTheirWidth) {
    EXPECT_EQ(Tilde(KeepSpacing(GetParam().line)), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, KeepSpacingTest,
    testing::Values(SpacingCase{"SingleSpacesStay", "one two three", "one two three"},
                    SpacingCase{"ARunKeepsItsWidth", "Besteldatum    : 01/10/2013", "Besteldatum ~~~: 01/10/2013"},
                    SpacingCase{"LeadingSpacesKeepTheirWidth", "  indented", "~~indented"},
                    SpacingCase{"ATabGoesToTheNextStopOfEight", "Aantal\tArtikel", "Aantal ~Artikel"},
                    SpacingCase{"ATabAtAStopIsAWholeStop", "12345678\tx", "12345678 ~~~~~~~x"},
                    SpacingCase{"ALeadingTab", "\tx", "~~~~~~~~x"},
                    // Columns count characters, not bytes.
                    SpacingCase{"WideLettersCountOnce", "\xE2\x82\xAC" "5\tx", "\xE2\x82\xAC" "5 ~~~~~x"},
                    SpacingCase{"Empty", "", ""}),
    ::pw::test::CaseName());

}  // namespace
}  // namespace pw::outlook::sim
