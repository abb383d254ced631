#include <gtest/gtest.h>

#include "platform/launcher/ArgumentText.h"

#include "tests/support/CaseName.h"

namespace pw::launcher {
namespace {

struct SplitCase {
    const char* name;
    std::string text;
    std::vector<std::string> args;
    friend void PrintTo(const SplitCase& c, std::ostream* os) { *os << test::Quoted(c.text); }
};

class SplitArgumentsTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitArgumentsTest, SplitsAtEverySingleSpace) { EXPECT_EQ(SplitArguments(GetParam().text), GetParam().args); }

TEST_P(SplitArgumentsTest, JoiningWithSingleSpacesGivesTheTextBack) {
    EXPECT_EQ(JoinArguments(SplitArguments(GetParam().text)), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SplitArgumentsTest,
    testing::Values(SplitCase{"Empty", "", {}}, SplitCase{"OneWord", "one", {"one"}},
                    SplitCase{"TrailingSpaceGivesEmptyLast", "/tmp/a[WS]b.htm /out/Report[WS]1 17 0 ", {"/tmp/a[WS]b.htm", "/out/Report[WS]1", "17", "0", ""}},
                    SplitCase{"TwoSpacesGiveEmptyBetween", "a  b", {"a", "", "b"}}, SplitCase{"LeadingSpace", " a", {"", "a"}}, SplitCase{"SpaceOnly", " ", {"", ""}},
                    SplitCase{"TabsAndQuotesKept", "tab\there \"quoted text\"", {"tab\there", "\"quoted", "text\""}},
                    // A list token keeps its CRLF; only spaces separate.
                    SplitCase{"LineBreakKept", "x\r\ny z 0", {"x\r\ny", "z", "0"}}),
                         ::pw::test::CaseName());

TEST(JoinArgumentsTest, AnArgumentHoldingASpaceSplitsLikeTwo) {
    EXPECT_EQ(JoinArguments({}), "");
    EXPECT_EQ(SplitArguments(JoinArguments({"a b", "c"})), (std::vector<std::string>{"a", "b", "c"}));
}

}  // namespace
}  // namespace pw::launcher
