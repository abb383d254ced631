#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/office/PageEntities.h"
#include "platform/office/PageScanner.h"

#include "tests/support/CaseName.h"

namespace pw::office {
namespace {

// Each opening tag as "name attr=value ...", each closing one as "/name".
std::vector<std::string> Summary(std::string_view page) {
    std::vector<std::string> lines;
    for (const PageTag& tag : ScanPage(page).tags) {
        std::string line = (tag.closing ? "/" : "") + tag.name;
        for (const PageAttribute& attribute : tag.attributes)
            line += " " + attribute.name + (attribute.hasValue ? "=" + attribute.value : "");
        lines.push_back(line);
    }
    return lines;
}

struct ScanCase {
    const char* name;
    const char* page;
    std::vector<std::string> tags;
};

void PrintTo(const ScanCase& c, std::ostream* os) { *os << "page=" << test::Quoted(c.page) << " tags=" << test::QuotedList(c.tags); }

class PageScannerTest : public testing::TestWithParam<ScanCase> {};

TEST_P(PageScannerTest, FindsTheTagsTheOfficeReads) { EXPECT_EQ(Summary(GetParam().page), GetParam().tags); }

INSTANTIATE_TEST_SUITE_P(
    Cases, PageScannerTest,
    testing::Values(
        ScanCase{"QuotedAndBareValues", "<p><img src=\"a.png\" alt='x y' width=40></p>",
                 {"p", "img src=a.png alt=x y width=40", "/p"}},
        ScanCase{"AngleInsideQuotes", "<img alt=\"a>b\" src=c>", {"img alt=a>b src=c"}},
        ScanCase{"QuoteOpensOnlyAfterEquals", "<img alt=x\" src=c>", {"img alt=x\" src=c"}},
        ScanCase{"LineBreaksInQuotesDropped", "<img src=\"a\r\n.png\">", {"img src=a.png"}},
        ScanCase{"SlashSeparates", "<img/src=a.png><br/>", {"img src=a.png", "br"}},
        ScanCase{"ReferencesInNamesAndValues", "<img &#115;rc=\"&#x66;ile&colon;x\">",
                 {"img src=file&colon;x"}},
        ScanCase{"DecodedQuoteNeitherOpensNorCloses", "<img alt=\"a&quot; src=b\" src=c>",
                 {"img alt=a\" src=b src=c"}},
        ScanCase{"CommentRunsToItsEnd", "<!-- <img src=a> --><img src=b>", {"img src=b"}},
        ScanCase{"CommentWithoutEndStopsAtFirstAngle", "<!-- x> <img src=a>", {"img src=a"}},
        ScanCase{"BlankCommentEndsAtOnce", "<!--   > <img src=a> -->", {"img src=a"}},
        ScanCase{"CommentWithoutAnyAngleIsText", "<!-- <img src=a", {}},
        ScanCase{"UnfinishedTagIsText", "<p title=\"x <img src=a>", {"img src=a"}},
        ScanCase{"ScriptTextHidesTags", "<script>var s = \"<img src=a>\";</script><img src=b>",
                 {"script", "/script", "img src=b"}},
        ScanCase{"ScriptCommentHidesItsEnd", "<script><!-- </script> <img src=a> --></script><img src=b>",
                 {"script", "/script", "img src=b"}},
        ScanCase{"NoScriptTextInsideATextArea", "<textarea><script></textarea><img src=a>",
                 {"textarea", "script", "/textarea", "img src=a"}},
        ScanCase{"StyleTextEndsAtHeadOrBody", "<style>p{}</head><img src=a><style>q{}<body>",
                 {"style", "/head", "img src=a", "style", "body"}},
        ScanCase{"NamelessEndTagDropped", "</ x><img src=a>", {"img src=a"}},
        ScanCase{"ServerBlockSkipped", "<%= x %><img src=a>", {"img src=a"}},
        ScanCase{"LessThanAloneIsText", "a < b <img src=a>", {"img src=a"}}),
    ::pw::test::CaseName());

TEST(PageScannerStyleTest, StyleTextIsGivenForItsOwnReading) {
    const std::string page = "<head><style type=\"text/css\">p { color: red }</style></head>";
    const ScannedPage scanned = ScanPage(page);
    ASSERT_EQ(scanned.styleTexts.size(), 1u);
    const PageStyleText& text = scanned.styleTexts.front();
    EXPECT_EQ(page.substr(text.begin, text.end - text.begin), "p { color: red }");
}

TEST(PageScannerStyleTest, AttributeLookupIgnoresCase) {
    const ScannedPage scanned = ScanPage("<TD BackGround=\"x.png\">");
    ASSERT_EQ(scanned.tags.size(), 1u);
    EXPECT_EQ(scanned.tags[0].name, "td");
    EXPECT_EQ(scanned.tags[0].writtenName, "TD");
    ASSERT_NE(scanned.tags[0].Attribute("background"), nullptr);
    EXPECT_EQ(scanned.tags[0].Attribute("background")->value, "x.png");
    EXPECT_EQ(scanned.tags[0].Attribute("src"), nullptr);
}

struct EntityCase {
    const char* name;
    const char* text;
    TagEntity::Kind kind;
    std::string decoded;
    std::size_t length;
};

void PrintTo(const EntityCase& c, std::ostream* os) {
    constexpr std::array kinds{"Text", "Character", "Lost", "Unfinished"};
    *os << "text=" << test::Quoted(c.text) << " kind=" << kinds.at(static_cast<std::size_t>(c.kind))
        << " decoded=" << test::Quoted(c.decoded) << " length=" << c.length;
}

class TagEntityTest : public testing::TestWithParam<EntityCase> {};

TEST_P(TagEntityTest, DecodesAsTheReaderDoes) {
    const TagEntity entity = DecodeTagEntity(GetParam().text, 0);
    EXPECT_EQ(entity.kind, GetParam().kind);
    EXPECT_EQ(entity.text, GetParam().decoded);
    EXPECT_EQ(entity.length, GetParam().length);
}

using Kind = TagEntity::Kind;

INSTANTIATE_TEST_SUITE_P(
    Cases, TagEntityTest,
    testing::Values(EntityCase{"NamedWithSemicolon", "&amp;x", Kind::Character, "&", 5},
                    EntityCase{"Decimal", "&#115;x", Kind::Character, "s", 6},
                    EntityCase{"DecimalWithoutSemicolon", "&#115x", Kind::Character, "s", 5},
                    EntityCase{"Hex", "&#x66;", Kind::Character, "f", 6},
                    EntityCase{"UpperCaseXIsNoHex", "&#X66;", Kind::Character, std::string(1, '\0'), 3},
                    EntityCase{"LongestKnownPrefix", "&ampx y", Kind::Character, "&", 4},
                    EntityCase{"NoBreakSpaceReadsAsSpace", "&nbsp;a", Kind::Character, " ", 6},
                    EntityCase{"Latin1", "&eacute;a", Kind::Character, "\xC3\xA9", 8},
                    EntityCase{"NamesAreCaseSensitive", "&Eacute;a", Kind::Character, "\xC3\x89", 8},
                    EntityCase{"UnknownName", "&bogus;a", Kind::Text, "", 1},
                    EntityCase{"NotAReference", "& a", Kind::Text, "", 1},
                    EntityCase{"HexWithoutDigits", "&#xq", Kind::Character, "", 3},
                    EntityCase{"PageEndsInside", "&amp", Kind::Unfinished, "", 4}),
    ::pw::test::CaseName());

}  // namespace
}  // namespace pw::office
