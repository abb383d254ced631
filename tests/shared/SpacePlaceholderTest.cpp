#include <gtest/gtest.h>

#include "shared/SpacePlaceholder.h"

namespace pw {
namespace {

using Paths = std::vector<std::string>;

TEST(SpacePlaceholderTest, EncodeSpacesWritesEverySpaceAsTheMarkerAndNothingElse) {
    EXPECT_EQ(EncodeSpaces("/My Files/Scan   Copy.pdf"), "/My[WS]Files/Scan[WS][WS][WS]Copy.pdf");
    EXPECT_EQ(EncodeSpaces(" "), "[WS]");
    EXPECT_EQ(EncodeSpaces("tab\there[WS]"), "tab\there[WS]");
    EXPECT_EQ(EncodeSpaces(""), "");
    EXPECT_EQ(DecodeSpaces(EncodeSpaces("/a b  c/d e")), "/a b  c/d e");
}

TEST(SpacePlaceholderTest, DecodeSpacesTurnsExactlyTheMarkerIntoASpace) {
    EXPECT_EQ(DecodeSpaces("C:\\My[WS]Files\\Scan[WS][WS]Copy.pdf"), "C:\\My Files\\Scan  Copy.pdf");
    EXPECT_EQ(DecodeSpaces("[ws][Ws][WS"), "[ws][Ws][WS");
    EXPECT_EQ(DecodeSpaces("[[WS]]"), "[ ]");
    EXPECT_EQ(DecodeSpaces(""), "");
}

TEST(SpacePlaceholderTest, SplitPathListDecodesAndSplitsAtCrlfOnly) {
    EXPECT_EQ(SplitPathList("/a/My[WS]Doc.pdf\r\n/b/c.pdf.PASSWORD"), (Paths{"/a/My Doc.pdf", "/b/c.pdf.PASSWORD"}));
    EXPECT_EQ(SplitPathList("/a.pdf\r\n\r\n/b.pdf\r\n"), (Paths{"/a.pdf", "", "/b.pdf", ""}));
    EXPECT_EQ(SplitPathList("/a\n.pdf\r/b.pdf"), (Paths{"/a\n.pdf\r/b.pdf"}));
    EXPECT_EQ(SplitPathList(""), (Paths{""}));
}

}  // namespace
}  // namespace pw
