#include "platform/core/Split.h"

#include <gtest/gtest.h>

#include "tests/support/CaseName.h"

namespace pw {
namespace {

using Parts = std::vector<std::string>;

struct SplitCase {
    const char* name;
    std::string text;
    std::string separator;
    Parts parts;
};

void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << "text=" << test::Quoted(c.text) << " separator=" << test::Quoted(c.separator) << " parts=" << test::QuotedList(c.parts);
}

class SplitTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, GivesThePartsBetweenSeparators) {
    EXPECT_EQ(Split(GetParam().text, GetParam().separator), GetParam().parts);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitTest,
    testing::Values(SplitCase{"EmptyTextHasNoParts", "", "\r\n", {}},
                    SplitCase{"NoSeparatorIsOnePart", "a b", "\r\n", {"a b"}},
                    SplitCase{"EmptySeparatorLeavesTheTextWhole", "a b", "", {"a b"}},
                    SplitCase{"EmptyPartsAreKept", "\r\na\r\n\r\nb\r\n", "\r\n", {"", "a", "", "b", ""}},
                    SplitCase{"OnlyTheWholeSeparatorSplits", "a\nb\rc\r\nd", "\r\n", {"a\nb\rc", "d"}},
                    SplitCase{"SingleCharacter", " a  b", " ", {"", "a", "", "b"}}),
    ::pw::test::CaseName());

TEST(TrimBlanksTest, TakesSpacesOffBothEndsAndLeavesOtherWhiteSpace) {
    EXPECT_EQ(TrimBlanks("  a b  "), "a b");
    EXPECT_EQ(TrimBlanks("\ta\t "), "\ta\t");
    EXPECT_EQ(TrimBlanks("   "), "");
    EXPECT_EQ(TrimBlanks(""), "");
}

}  // namespace
}  // namespace pw
