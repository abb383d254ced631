#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/files/FileUrl.h"
#include "platform/office/ImportedPage.h"
#include "platform/office/PageScanner.h"
#include "tests/support/CaseName.h"
#include "tests/support/ScopedTempDir.h"

namespace pw::office {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kDeclaration = "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">";

// A mail page saved in a folder of its own with its picture folder, and a private file of the
// user's two levels up.
class ImportedPageTest : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(folder() / "12345_files");
        std::ofstream(folder() / "12345_files" / "image001.png") << "png";
        std::ofstream(dir_.path() / "secret.png") << "private";
    }

    fs::path folder() const { return dir_.path() / "temp" / "mail"; }
    fs::path page() const { return folder() / "12345.htm"; }
    std::string Secret() const { return (dir_.path() / "secret.png").string(); }
    std::string Own() const { return files::FileUrl(folder() / "12345_files" / "image001.png"); }

    std::string Prepared(const std::string& body) const {
        return PrepareImportedPage("<html><head><meta charset=\"utf-8\"><title>Offer</title></head><body>" + body +
                                       "</body></html>",
                                   page());
    }

    test::ScopedTempDir dir_;
};

struct LeakCase {
    const char* name;
    std::string body;  // "@SECRET@" stands for the private file's path
};

void PrintTo(const LeakCase& c, std::ostream* os) { *os << "body=" << test::Quoted(c.body); }

class ImportedPageLeakTest : public ImportedPageTest, public testing::WithParamInterface<LeakCase> {};

TEST_P(ImportedPageLeakTest, NothingOutsideThePageIsLeftToFetch) {
    std::string body = GetParam().body;
    for (auto at = body.find("@SECRET@"); at != std::string::npos; at = body.find("@SECRET@"))
        body.replace(at, 8, Secret());
    const std::string prepared = Prepared("<p>Dear customer,</p>" + body + "<p>Kind regards</p>");
    EXPECT_EQ(prepared.find("secret"), std::string::npos) << prepared;
    EXPECT_EQ(prepared.find("tracker.example"), std::string::npos) << prepared;
    EXPECT_NE(prepared.find("<p>Dear customer,</p>"), std::string::npos) << prepared;
    EXPECT_NE(prepared.find("<p>Kind regards</p></body></html>"), std::string::npos) << prepared;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImportedPageLeakTest,
    testing::Values(
        LeakCase{"AbsoluteFilePicture", "<img src=\"file://@SECRET@\" width=37>"},
        LeakCase{"PlainPathPicture", "<img src=\"@SECRET@\">"},
        LeakCase{"RelativePictureOutside", "<img src=\"../../secret.png\">"},
        LeakCase{"PictureHiddenByReferences", "<img &#115;rc=\"&#102;ile://@SECRET@\">"},
        LeakCase{"CellBackground", "<table><tr><td background=\"file://@SECRET@\">cell</td></tr></table>"},
        LeakCase{"StyleBackground", "<div style=\"background: url('../../secret.png')\">box</div>"},
        LeakCase{"StyleSheet", "<style>p { background: url(file://@SECRET@) }</style>"},
        LeakCase{"LocalStyleSheetLink", "<link rel=\"stylesheet\" href=\"file://@SECRET@\">"},
        LeakCase{"RemotePicture", "<img src=\"http://tracker.example/pixel.gif\" width=1 height=1>"},
        LeakCase{"RemoteCellBackground", "<table><tr><td background=\"https://tracker.example/bg.png\">x</td></tr></table>"},
        LeakCase{"RemoteDivBackground", "<div style=\"background-image:url(http://tracker.example/div.png)\">x</div>"},
        LeakCase{"RemoteStyleSheet", "<link rel=stylesheet href=\"http://tracker.example/s.css\">"},
        LeakCase{"InlineFrame", "<iframe src=\"http://tracker.example/frame.html\">Your program shows no frames</iframe>"},
        LeakCase{"LocalInlineFrame", "<iframe src=\"file://@SECRET@\"></iframe>"},
        LeakCase{"EmbeddedObject", "<object data=\"http://tracker.example/o.swf\" width=80>fallback</object>"},
        LeakCase{"Embed", "<embed src=\"http://tracker.example/e.swf\">"},
        LeakCase{"Script", "<script src=\"http://tracker.example/s.js\"></script>"},
        LeakCase{"Refresh", "<meta http-equiv=\"refresh\" content=\"5;url=http://tracker.example/\">"},
        LeakCase{"ImageButton", "<input type=image src=\"http://tracker.example/in.png\">"}),
    ::pw::test::CaseName());

TEST_F(ImportedPageTest, ThePagesOwnAndCarriedPicturesStay) {
    const std::string prepared = Prepared(
        "<p><img width=\"40\" height=\"30\" src=\"12345_files/image001.png\" alt=\"chart\"></p>"
        "<table background=\"12345_files/image001.png\"><tr><td style=\"background:url(12345_files/image001.png)\">x</td>"
        "</tr></table><img src=\"data:image/gif;base64,R0lGODlhAQABAAAAACw=\">");
    EXPECT_NE(prepared.find("<img width=\"40\" height=\"30\" src=\"" + Own() + "\" alt=\"chart\">"), std::string::npos)
        << prepared;
    EXPECT_NE(prepared.find("<table background=\"" + Own() + "\">"), std::string::npos) << prepared;
    EXPECT_NE(prepared.find("style=\"background:url(" + Own() + ")\""), std::string::npos) << prepared;
    EXPECT_NE(prepared.find("src=\"data:image/gif;base64,R0lGODlhAQABAAAAACw=\""), std::string::npos) << prepared;
}

TEST_F(ImportedPageTest, WhatFetchesNothingIsLeftAsItWas) {
    const std::string body =
        "<!--[if gte mso 9]><xml><o:OfficeDocumentSettings/></xml><![endif]-->"
        "<p class=MsoNormal style='margin:0cm'><a href=\"http://example.org/offer?id=1&amp;x=2\">Our offer</a>"
        "<o:p></o:p></p><form action=\"http://example.org/vote\"><input type=submit value=Vote></form>";
    EXPECT_EQ(Prepared(body), std::string(kDeclaration) + "<html><head><title>Offer</title></head><body>" + body +
                                  "</body></html>");
}

// As a hostile mail hides them: the link or the form's address goes, what it shows stays, and every
// other link stays.
TEST_F(ImportedPageTest, AnAddressThatWouldRunScriptGoesAndWhatItShowsStays) {
    const std::string prepared = Prepared(
        "<p><a href=\"javascript:alert(1)\" title=Pay>Pay now</a>, <A HREF=' &#106;ava&#x09;script&colon;x()'>"
        "<b>details</b></A>, <a href=vbscript:MsgBox(1)>more</a></p>"
        "<map name=m><area shape=rect coords=0,0,9,9 href=\"JAVASCRIPT:alert(2)\" alt=Map></map>"
        "<form action=\"javascript:steal()\"><input name=card><button formaction=VBScript:x>Verify</button></form>"
        "<p><a href=\"https://example.org/pay?js=javascript:x\">the shop</a></p>");
    EXPECT_NE(prepared.find("<p><a title=\"Pay\">Pay now</a>, <A><b>details</b></A>, <a>more</a></p>"),
              std::string::npos)
        << prepared;
    EXPECT_NE(prepared.find("<area shape=\"rect\" coords=\"0,0,9,9\" alt=\"Map\">"), std::string::npos) << prepared;
    EXPECT_NE(prepared.find("<form><input name=card><button>Verify</button></form>"), std::string::npos) << prepared;
    EXPECT_NE(prepared.find("<p><a href=\"https://example.org/pay?js=javascript:x\">the shop</a></p>"),
              std::string::npos)
        << prepared;
    const std::string hostile = LowerAscii(prepared.substr(0, prepared.find("<p><a href=\"https:")));
    EXPECT_EQ(hostile.find("script"), std::string::npos) << prepared;
}

TEST_F(ImportedPageTest, InlineFramesGoWithTheirContentAndObjectsLeaveTheirFallback) {
    const std::string prepared = Prepared(
        "<p>a<iframe src=x.html><p>no frames</p></iframe>b</p><object data=o.swf><param name=movie value=o.swf>"
        "Get the player</object>");
    EXPECT_NE(prepared.find("<p>ab</p><object><param name=movie value=o.swf>Get the player</object>"),
              std::string::npos)
        << prepared;
}

TEST_F(ImportedPageTest, AStyleSheetOfThePagesOwnFolderComesInside) {
    std::ofstream(folder() / "12345_files" / "style.css")
        << "p { color: navy; background: url(image001.png) }\ntd { background: url(../../../secret.png) }";
    const std::string prepared = Prepared("<link rel=\"Stylesheet\" type=\"text/css\" href=\"12345_files/style.css\">");
    EXPECT_NE(prepared.find("<style type=\"text/css\">p { color: navy; background: url(" + Own() +
                            ") }\ntd { background: none }</style>"),
              std::string::npos)
        << prepared;
}

TEST_F(ImportedPageTest, APageWithoutCharsetIsReadAsWindows1252AndSaysUtf8) {
    const std::string prepared = PrepareImportedPage("<html><body><p>Fr\xE4" "che Gr\xFC\xDF" "e</p></body></html>", page());
    EXPECT_EQ(prepared, std::string(kDeclaration) + "<html><body><p>Fr\xC3\xA4" "che Gr\xC3\xBC\xC3\x9F" "e</p></body></html>");
}

TEST_F(ImportedPageTest, EveryOtherCharsetDeclarationGoes) {
    const std::string prepared = PrepareImportedPage(
        "<html><head><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1251\"></head>"
        "<body>\xCF\xF0\xE8\xE2\xE5\xF2<meta charset=koi8-r></body></html>",
        page());
    EXPECT_EQ(prepared, std::string(kDeclaration) +
                            "<html><head></head><body>\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82</body></html>");
}

// As web mailers and calendar invitations send them: the office would keep most as comments.
TEST_F(ImportedPageTest, MetaElementsGoButTheCharsetTheOfficeStillHasToRead) {
    const std::string head = "<html><head><meta http-equiv=\"X-UA-Compatible\" content=\"IE=edge\">"
                             "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">";
    const std::string rest = "<title>Invitation</title></head><body><meta name=\"format-detection\" "
                             "content=\"telephone=no\"><meta name=format-detection content=date=no>"
                             "<p>Join us</p><META NAME=x-apple-disable-message-reformatting></body></html>";
    const std::string kept = "<html><head><title>Invitation</title></head><body><p>Join us</p></body></html>";
    EXPECT_EQ(PrepareImportedPage(head + "<meta charset=\"utf-8\">" + rest, page()), std::string(kDeclaration) + kept);
    EXPECT_EQ(PrepareImportedPage(head + "<meta charset=x-no-such-charset>" + rest, page()),
              "<html><head><meta charset=x-no-such-charset><title>Invitation</title></head><body><p>Join us</p>"
              "</body></html>");
}

TEST_F(ImportedPageTest, ACharsetThisMachineCannotReadIsLeftToTheOffice) {
    const std::string page = "<meta charset=x-no-such-charset><p>\xE4<img src=\"../../secret.png\"></p>";
    EXPECT_EQ(PrepareImportedPage(page, this->page()), "<meta charset=x-no-such-charset><p>\xE4<img></p>");
}

}  // namespace
}  // namespace pw::office
