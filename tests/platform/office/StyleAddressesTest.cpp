#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/files/FileUrl.h"
#include "platform/office/StyleAddresses.h"
#include "tests/support/CaseName.h"
#include "tests/support/ScopedTempDir.h"

namespace pw::office {
namespace {

namespace fs = std::filesystem;

struct StyleCase {
    const char* name;
    std::string css;
    std::string expected;  // "@OWN@" stands for the file: address of the page's own background picture
};

void PrintTo(const StyleCase& c, std::ostream* os) { *os << "css=" << test::Quoted(c.css) << " expected=" << test::Quoted(c.expected); }

class StyleAddressesTest : public testing::TestWithParam<StyleCase> {
protected:
    void SetUp() override {
        fs::create_directories(dir_.path() / "page_files");
        std::ofstream(dir_.path() / "page_files" / "bg.png") << "png";
    }
    test::ScopedTempDir dir_;
};

TEST_P(StyleAddressesTest, OnlyThePagesOwnPicturesStay) {
    const PictureScope scope(dir_.path() / "page.htm");
    std::string expected = GetParam().expected;
    if (const auto at = expected.find("@OWN@"); at != std::string::npos)
        expected.replace(at, 5, files::FileUrl(dir_.path() / "page_files" / "bg.png"));
    EXPECT_EQ(ConfineStyleAddresses(GetParam().css, scope, dir_.path()), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StyleAddressesTest,
    testing::Values(
        StyleCase{"OwnPicture", "background: #fff url(page_files/bg.png) no-repeat",
                  "background: #fff url(@OWN@) no-repeat"},
        StyleCase{"OwnPictureInSingleQuotes", "background-image:URL( 'page_files/bg.png' )", "background-image:url(@OWN@)"},
        StyleCase{"LocalFileOutside", "background: url('../secret.png') repeat", "background: none repeat"},
        StyleCase{"AbsoluteFile", "background: url(file:///home/user/secret.png)", "background: none"},
        StyleCase{"Remote", "td { background: url(http://tracker.example/bg.png) }", "td { background: none }"},
        StyleCase{"DataStays", "background: url(data:image/gif;base64,R0lGODlhAQABAAAAACw=)",
                  "background: url(data:image/gif;base64,R0lGODlhAQABAAAAACw=)"},
        StyleCase{"InsideDataStillLookedAt", "x: url(data:a,url(file:///secret.png)b)", "x: url(data:a,noneb)"},
        StyleCase{"DoubleQuotesAreNotStripped", "background: url(\"page_files/bg.png\")", "background: none"},
        StyleCase{"NestedBrackets", "background: url(../a(1).png) top", "background: none top"},
        StyleCase{"Unclosed", "background: url(../secret.png", "background: none"},
        StyleCase{"NoAddress", "p { color: red; font-family: 'Url Sans' }", "p { color: red; font-family: 'Url Sans' }"}),
    ::pw::test::CaseName());

}  // namespace
}  // namespace pw::office
