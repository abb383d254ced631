#include <gtest/gtest.h>

#include "platform/launcher/SplitArguments.h"

namespace pw::launcher {
namespace {

struct SplitCase {
    std::string text;
    std::vector<std::string> args;
    friend void PrintTo(const SplitCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }
};

class SplitArgumentsTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitArgumentsTest, SplitsAtEverySingleSpace) { EXPECT_EQ(SplitArguments(GetParam().text), GetParam().args); }

TEST_P(SplitArgumentsTest, JoiningWithSingleSpacesGivesTheTextBack) {
    std::string joined;
    const auto args = SplitArguments(GetParam().text);
    for (std::size_t i = 0; i < args.size(); ++i) joined += (i ? " " : "") + args[i];
    EXPECT_EQ(joined, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SplitArgumentsTest,
    testing::Values(SplitCase{"", {}}, SplitCase{"one", {"one"}},
                    SplitCase{"/tmp/a[WS]b.htm /out/Report[WS]1 17 0 ", {"/tmp/a[WS]b.htm", "/out/Report[WS]1", "17", "0", ""}},
                    SplitCase{"a  b", {"a", "", "b"}}, SplitCase{" a", {"", "a"}}, SplitCase{" ", {"", ""}},
                    SplitCase{"tab\there \"quoted text\"", {"tab\there", "\"quoted", "text\""}}));

}  // namespace
}  // namespace pw::launcher
