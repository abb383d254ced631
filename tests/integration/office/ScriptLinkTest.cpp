// A hostile mail's links and form that would run script, converted as Word does: the documents keep
// what they show, without the addresses, and keep the mail's other links.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/office/PageScanner.h"
#include "tests/integration/support/OfficeTestSupport.h"
#include "tests/integration/support/PdfActions.h"
#include "tests/integration/support/PdfReadBack.h"
#include "tests/support/CaseName.h"
#include "tests/support/ScopedTempDir.h"

namespace pw::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kHelpPage = "https://hollowbank.example/help";

class ScriptLinkTest : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(mail());
        fs::copy_file(fs::path(PW_TEST_DATA) / "office" / "pages" / "script-links.htm", mail() / "onhold.htm");
    }

    fs::path mail() const { return work_.path() / "temp" / "mail"; }

    fs::path Converted(int format, const char* extension) const {
        const fs::path target = work_.path() / (std::string("On hold") + extension);
        ConvertAsWordDoes(*SharedWord(), mail() / "onhold.htm", target, format);
        EXPECT_TRUE(fs::exists(target));
        return target;
    }

    ScopedTempDir work_;
};

TEST_F(ScriptLinkTest, ThePdfShowsTheLinksTextsAndFollowsNoneThatRunsScript) {
    const fs::path pdf = Converted(word::wdFormatPDF, ".pdf");

    const std::vector<PdfAction> actions = PdfActions(pdf);
    for (const PdfAction& action : actions) {
        EXPECT_NE(action.kind, "JavaScript") << action.target;
        EXPECT_EQ(office::LowerAscii(action.target).find("script"), std::string::npos) << action.kind << " " << action.target;
    }
    // The mail's own link is still one.
    EXPECT_TRUE(std::any_of(actions.begin(), actions.end(), [](const PdfAction& action) {
        return action.kind == "URI" && action.target == kHelpPage;
    }));

    const std::string text = PdfText(pdf);
    for (const char* shown : {"Confirm your identity within 24 hours.", "review your cards.",
                              "open your statements.", "read the notice.", "Card number:", "our help pages."})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << " in " << text;
}

// Opened in a browser or a word processor, a document would run such a link when it is clicked.
struct FormatCase {
    const char* name;
    int format;
    const char* extension;
    bool zipped;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class ScriptLinkFormatTest : public ScriptLinkTest, public testing::WithParamInterface<FormatCase> {};

TEST_P(ScriptLinkFormatTest, KeepsTheLinksTextsAndNoLinkThatRunsScript) {
    const FormatCase& c = GetParam();
    const std::string contents = office::LowerAscii(DocumentContents(Converted(c.format, c.extension), c.zipped));
    // Each hostile address, by its scheme or by what it would run.
    for (const char* address : {"javascript", "vbscript", "alert(", "document.cookie", "void(0)", "msgbox(", "phish.example"})
        EXPECT_EQ(contents.find(address), std::string::npos) << address << " in " << contents;
    EXPECT_NE(contents.find("review your cards"), std::string::npos) << contents;
    EXPECT_NE(contents.find(kHelpPage), std::string::npos) << contents;
}

INSTANTIATE_TEST_SUITE_P(Formats, ScriptLinkFormatTest,
                         testing::Values(FormatCase{"Htm", word::wdFormatFilteredHTML, ".htm", false},
                                         FormatCase{"Mht", word::wdFormatWebArchive, ".mht", false},
                                         FormatCase{"Docx", word::wdFormatDocumentDefault, ".docx", true},
                                         FormatCase{"Odt", word::wdFormatOpenDocumentText, ".odt", true}),
                         ::pw::test::CaseName());

}  // namespace
}  // namespace pw::test
