#include <gtest/gtest.h>

#include <set>

#include "export/PictureReferences.h"
#include "tests/support/CaseName.h"

namespace pw {
namespace {

struct ReferenceCase {
    const char* name;
    std::string page, rewritten;
};

void PrintTo(const ReferenceCase& c, std::ostream* os) { *os << c.name; }

class PictureReferencesTest : public testing::TestWithParam<ReferenceCase> {};

TEST_P(PictureReferencesTest, PointIntoTheMergedFolderUnderTheItemsNumber) {
    const std::set<std::string> pictures{"image001.png", "my chart.png", "Größe.jpg", "Q&A.gif"};
    EXPECT_EQ(RewritePictureReferences(GetParam().page, "22222", pictures, "11111_files"), GetParam().rewritten);
}

INSTANTIATE_TEST_SUITE_P(
    References, PictureReferencesTest,
    testing::Values(
        ReferenceCase{"Plain", "<img src=\"22222_files/image001.png\">", "<img src=\"11111_files/22222_image001.png\">"},
        ReferenceCase{"PlainWithASpace", "<img src=\"22222_files/my chart.png\">",
                      "<img src=\"11111_files/22222_my chart.png\">"},
        ReferenceCase{"EscapedSpace", "<img src=\"22222_files/my%20chart.png\">",
                      "<img src=\"11111_files/22222_my%20chart.png\">"},
        ReferenceCase{"EscapedNonAscii", "<img src=\"22222_files/Gr%C3%B6%C3%9Fe.jpg\">",
                      "<img src=\"11111_files/22222_Gr%C3%B6%C3%9Fe.jpg\">"},
        ReferenceCase{"AmpersandInAnAttribute", "<img src='22222_files/Q&amp;A.gif'>",
                      "<img src='11111_files/22222_Q&amp;A.gif'>"},
        ReferenceCase{"VmlAndStyleReferences",
                      "<v:imagedata src=\"22222_files/image001.png\" o:href=\"22222_files/image001.png\"/>"
                      "<td style='background:url(22222_files/my%20chart.png)'>",
                      "<v:imagedata src=\"11111_files/22222_image001.png\" o:href=\"11111_files/22222_image001.png\"/>"
                      "<td style='background:url(11111_files/22222_my%20chart.png)'>"},
        ReferenceCase{"NotAPictureOfTheFolder", "<img src=\"22222_files/missing.png\">",
                      "<img src=\"22222_files/missing.png\">"},
        ReferenceCase{"AnotherItemsFolder", "<img src=\"33333_files/image001.png\">",
                      "<img src=\"33333_files/image001.png\">"},
        ReferenceCase{"NoReferences", "<p>Nothing to see.</p>", "<p>Nothing to see.</p>"}),
    ::pw::test::CaseName());

}  // namespace
}  // namespace pw
