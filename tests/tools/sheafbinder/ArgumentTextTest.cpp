#include "tools/sheafbinder/ArgumentText.h"

#include <gtest/gtest.h>

namespace pw::sheafbinder {
namespace {

using Tokens = std::vector<std::string>;

struct SplitCase {
    const char* text;
    Tokens tokens;
};

class SplitArgumentTextTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitArgumentTextTest, SplitsAtEverySingleSpaceKeepingEmptyTokens) {
    EXPECT_EQ(SplitArgumentText(GetParam().text), GetParam().tokens);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SplitArgumentTextTest,
    testing::Values(SplitCase{"", {""}}, SplitCase{"a", {"a"}}, SplitCase{"a b c", {"a", "b", "c"}},
                    SplitCase{"a  b", {"a", "", "b"}}, SplitCase{"a b ", {"a", "b", ""}},
                    SplitCase{" a", {"", "a"}},
                    // A list token keeps its CRLF and tabs; only spaces separate.
                    SplitCase{"x\r\ny\tz 0", {"x\r\ny\tz", "0"}}));

TEST(ArgumentTextTest, JoiningTheLaunchersArgumentsGivesTheTextBack) {
    const std::string text = "C:\\A[WS]b.pdf\r\nC:\\c.pdf C:\\Out\\t.pdf 0 1 0 ";
    const Tokens arguments = SplitArgumentText(text);
    ASSERT_EQ(arguments.size(), 6u);
    EXPECT_EQ(JoinArguments(arguments), text);
    EXPECT_EQ(JoinArguments({}), "");
    // An argument that holds spaces itself splits the same way as separate arguments.
    EXPECT_EQ(SplitArgumentText(JoinArguments({"a b", "c"})), (Tokens{"a", "b", "c"}));
}

TEST(ArgumentTextTest, DecodeSpacesTurnsExactlyTheMarkerIntoASpace) {
    EXPECT_EQ(DecodeSpaces("C:\\My[WS]Files\\Scan[WS][WS]Copy.pdf"), "C:\\My Files\\Scan  Copy.pdf");
    EXPECT_EQ(DecodeSpaces("[ws][Ws][WS"), "[ws][Ws][WS");
    EXPECT_EQ(DecodeSpaces("[[WS]]"), "[ ]");
    EXPECT_EQ(DecodeSpaces(""), "");
}

TEST(ArgumentTextTest, SplitPathListDecodesAndSplitsAtCrlfOnly) {
    EXPECT_EQ(SplitPathList("/a/My[WS]Doc.pdf\r\n/b/c.pdf.PASSWORD"), (Tokens{"/a/My Doc.pdf", "/b/c.pdf.PASSWORD"}));
    EXPECT_EQ(SplitPathList("/a.pdf\r\n\r\n/b.pdf\r\n"), (Tokens{"/a.pdf", "", "/b.pdf", ""}));
    EXPECT_EQ(SplitPathList("/a\n.pdf\r/b.pdf"), (Tokens{"/a\n.pdf\r/b.pdf"}));
    EXPECT_EQ(SplitPathList(""), (Tokens{""}));
}

}  // namespace
}  // namespace pw::sheafbinder
