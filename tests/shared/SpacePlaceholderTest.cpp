#include <gtest/gtest.h>

#include "shared/SpacePlaceholder.h"

namespace pw {
namespace {

using Paths = std::vector<std::string>;

TEST(SpacePlaceholderTest, EncodeSpacesWritesEverySpaceAsTheMarkerAndNothingElse) {
    EXPECT_EQ(EncodeSpaces("C:\\My Files\\Scan  Copy.pdf"), "C:\\My[WS]Files\\Scan[WS][WS]Copy.pdf");
    EXPECT_EQ(EncodeSpaces("/a b.pdf\r\n/c\td.pdf.PASSWORD"), "/a[WS]b.pdf\r\n/c\td.pdf.PASSWORD");
    EXPECT_EQ(EncodeSpaces(" "), "[WS]");
    EXPECT_EQ(EncodeSpaces(""), "");
}

TEST(SpacePlaceholderTest, DecodingAnEncodedListGivesItsPathsBack) {
    EXPECT_EQ(SplitPathList(EncodeSpaces("/My Files/a b.pdf\r\n/c.pdf")), (Paths{"/My Files/a b.pdf", "/c.pdf"}));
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
