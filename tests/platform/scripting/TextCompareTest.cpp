#include <gtest/gtest.h>

#include "platform/scripting/TextCompare.h"

#include "tests/support/CaseName.h"

namespace pw::scripting {
namespace {

struct CompareCase {
    std::string a, b;
    int expected;
    friend void PrintTo(const CompareCase& c, std::ostream* os) { *os << c.a << " vs " << c.b; }
};

class TextCompareTest : public testing::TestWithParam<CompareCase> {};

TEST_P(TextCompareTest, ComparesWithoutRegardToCase) {
    EXPECT_EQ(TextCompare(GetParam().a, GetParam().b), GetParam().expected);
    EXPECT_EQ(TextCompare(GetParam().b, GetParam().a), -GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, TextCompareTest,
    testing::Values(CompareCase{"ABC", "abc", 0}, CompareCase{"Apple", "banana", -1}, CompareCase{"pear", "Banana", 1},
                    CompareCase{"\xC3\x84pfel", "\xC3\xA4PFEL", 0},          // Äpfel, äPFEL
                    CompareCase{"\xCE\x91\xCE\x92", "\xCE\xB1\xCE\xB2", 0},  // ΑΒ, αβ
                    CompareCase{"a\xFF", "A\xFF", 0},                        // a byte that is not UTF-8 stays
                    CompareCase{"", "", 0}, CompareCase{"", "a", -1}, CompareCase{"a", "ab", -1}),
                         ::pw::test::CaseName());

}  // namespace
}  // namespace pw::scripting
