#include <gtest/gtest.h>

#include "platform/scripting/TextCompare.h"

#include "tests/support/CaseName.h"

namespace pw::scripting {
namespace {

struct CompareCase {
    const char* name;
    std::string a, b;
    int expected;
    friend void PrintTo(const CompareCase& c, std::ostream* os) {
        *os << test::Quoted(c.a) << " vs " << test::Quoted(c.b);
    }
};

class TextCompareTest : public testing::TestWithParam<CompareCase> {};

TEST_P(TextCompareTest, ComparesWithoutRegardToCase) {
    EXPECT_EQ(TextCompare(GetParam().a, GetParam().b), GetParam().expected);
    EXPECT_EQ(TextCompare(GetParam().b, GetParam().a), -GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, TextCompareTest,
    testing::Values(CompareCase{"CaseOnly", "ABC", "abc", 0}, CompareCase{"Before", "Apple", "banana", -1}, CompareCase{"After", "pear", "Banana", 1},
                    CompareCase{"UmlautsCaseOnly", "\xC3\x84pfel", "\xC3\xA4PFEL", 0},          // Äpfel, äPFEL
                    CompareCase{"GreekCaseOnly", "\xCE\x91\xCE\x92", "\xCE\xB1\xCE\xB2", 0},  // ΑΒ, αβ
                    CompareCase{"NotUtf8ByteKept", "a\xFF", "A\xFF", 0},                        // a byte that is not UTF-8 stays
                    CompareCase{"BothEmpty", "", "", 0}, CompareCase{"EmptyBefore", "", "a", -1}, CompareCase{"PrefixBefore", "a", "ab", -1}),
                         ::pw::test::CaseName());

}  // namespace
}  // namespace pw::scripting
