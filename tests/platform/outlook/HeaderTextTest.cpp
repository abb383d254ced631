#include <gtest/gtest.h>
#include <gmime/gmime.h>

#include "platform/outlook/sim/HeaderText.h"
#include "platform/outlook/sim/Mime.h"
#include "tests/support/CaseName.h"

#include <vector>

namespace pw::outlook::sim {
namespace {

// The header as a mail program reads it after mending: GMime's decoder over the mended text.
std::string Decoded(const std::string& raw) {
    EnsureMime();
    GText text(g_mime_utils_header_decode_text(nullptr, MendHeaderText(raw).c_str()));
    return text ? text.get() : "";
}

struct WordCase {
    std::string name;
    std::string raw;
    std::string shown;
};

void PrintTo(const WordCase& c, std::ostream* os) { *os << c.name; }

class MendHeaderTextTest : public testing::TestWithParam<WordCase> {};

TEST_P(MendHeaderTextTest, EachWordIsDecodedOnceInItsOwnCharset) { EXPECT_EQ(Decoded(GetParam().raw), GetParam().shown); }

INSTANTIATE_TEST_SUITE_P(
    Words, MendHeaderTextTest,
    testing::Values(
        WordCase{"RawLatin1InALatin1Word", "=?ISO-8859-1?Q?Heinz_M\xFCller?=", "Heinz M\xC3\xBCller"},
        WordCase{"RawUtf8InAUtf8Word", "=?UTF-8?Q?Heinz_M\xC3\xBCller?=", "Heinz M\xC3\xBCller"},
        // Bytes that are no UTF-8 are the Windows charset most such mail was written in.
        WordCase{"RawLatin1InAUtf8Word", "=?utf-8?q?Heinz_M\xFCller?=", "Heinz M\xC3\xBCller"},
        WordCase{"EscapedAndRawBytesTogether", "=?ISO-8859-1?Q?J\xFCrgen_Wei=DF?=", "J\xC3\xBCrgen Wei\xC3\x9F"},
        WordCase{"ALanguageSuffix", "=?ISO-8859-1*de?Q?Gr\xFC\xDF" "e?=", "Gr\xC3\xBC\xC3\x9F" "e"},
        WordCase{"CleanWordsStayAsTheyAre", "=?ISO-8859-1?Q?M=FCller?= and =?UTF-8?B?V2Vpw58=?=",
                 "M\xC3\xBCller and Wei\xC3\x9F"},
        WordCase{"FoldedLinesAreJoined", "=?ISO-8859-1?Q?Gr\xFC\xDF" "e?=\r\n =?ISO-8859-1?Q?_aus_M\xFCnchen?=",
                 "Gr\xC3\xBC\xC3\x9F" "e aus M\xC3\xBCnchen"},
        WordCase{"AnUnfinishedWordStays", "Re: =?ISO-8859-1?Q?M\xC3\xBCller", "Re: =?ISO-8859-1?Q?M\xC3\xBCller"},
        // Each base64 word ends with its own padding; the blanks between the words go.
        WordCase{"PaddedBase64Words",
                 "=?utf-8?B?UG9sbEhvdXNlLmV4YW1wbGU6?= =?utf-8?B?ICBZb3UgaGF2ZSBhIHN1cnZleQ==?=\r\n"
                 "\t=?utf-8?B?IHdhaXRpbmchICA1MDYxNzI0Mw==?=",
                 "PollHouse.example:  You have a survey waiting!  50617243"},
        WordCase{"PaddedGb2312Words", "=?gb2312?B?sb7W3A==?= =?gb2312?B?uaTX97GouOY=?=",
                 "\xE6\x9C\xAC\xE5\x91\xA8\xE5\xB7\xA5\xE4\xBD\x9C\xE6\x8A\xA5\xE5\x91\x8A"},  // 本周工作报告
        // A character split between two words is read whole.
        WordCase{"ACharacterSplitBetweenWords", "=?UTF-8?B?Wm/D?= =?UTF-8?B?qyDDhW5nc3Ryw7Zt?=",
                 "Zo\xC3\xAB \xC3\x85ngstr\xC3\xB6m"},
        WordCase{"QAndBWordsInOneRun", "=?UTF-8?Q?Caf=C3=A9_?= =?UTF-8?B?bWVudQ==?=", "Caf\xC3\xA9 menu"},
        WordCase{"WordsOfTwoCharsets", "=?ISO-8859-1?Q?Gr=FC=DFe_?=  =?UTF-8?B?YXVzIEvDtmxu?=",
                 "Gr\xC3\xBC\xC3\x9F" "e aus K\xC3\xB6ln"},
        // Blanks between a word and plain text stay.
        WordCase{"PlainTextAroundARunStays", "Re: =?utf-8?B?UG9sbEhvdXNlLmV4YW1wbGU6?= =?utf-8?B?IGRvbmU=?= [ticket 7]",
                 "Re: PollHouse.example: done [ticket 7]"},
        WordCase{"WordsWithoutBlanksBetween", "=?utf-8?B?UG9sbA==?==?utf-8?B?SG91c2UuZXhhbXBsZQ==?=", "PollHouse.example"},
        // A raw word that is UTF-8 but for one stray byte is not read as windows-1252.
        WordCase{"Utf8WithAStrayByte", "Mar\xC3\xAD" "a Gonz\xC3\xA1lez\xE9", "Mar\xC3\xAD" "a Gonz\xC3\xA1lez\xEF\xBF\xBD"},
        // A character cut off after its first bytes is one stray.
        WordCase{"Utf8CutInTheMiddleOfACharacter", "Jos\xC3\xA9 \xE5\xBC\xA0\xE4\xB8",
                 "Jos\xC3\xA9 \xE5\xBC\xA0\xEF\xBF\xBD"},
        // Word by word: a Latin-1 word beside a UTF-8 one is read as windows-1252.
        WordCase{"RawWordsEachInTheirOwnCharset", "J\xC3\xBCrgen Wei\xDF", "J\xC3\xBCrgen Wei\xC3\x9F"},
        // Labels of the Encoding Standard that GMime does not know, or reads otherwise.
        WordCase{"Koi8RByItsUnderscoreLabel", "=?koi8_r?b?8NLJ18XU?= Ivan",
                 "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 Ivan"},  // Привет
        WordCase{"KoreanOfWindows", "=?ks_c_5601-1987?B?vsiz58fPvLy/5A==?=",
                 "\xEC\x95\x88\xEB\x85\x95\xED\x95\x98\xEC\x84\xB8\xEC\x9A\x94"},  // 안녕하세요
        WordCase{"ShiftJisByAnXLabel", "Re: =?x-sjis?B?k/qWew==?=", "Re: \xE6\x97\xA5\xE6\x9C\xAC"},
        WordCase{"Latin1HoldingWindowsQuotes", "=?iso-8859-1?Q?=93Caf=E9=94?=", "\xE2\x80\x9C" "Caf\xC3\xA9\xE2\x80\x9D"}),
    ::pw::test::CaseName());

struct BytesCase {
    std::string name;
    std::string bytes;
    std::vector<std::string> charsets;
    std::string text;
};

void PrintTo(const BytesCase& c, std::ostream* os) { *os << c.name; }

class TextFromBytesTest : public testing::TestWithParam<BytesCase> {};

TEST_P(TextFromBytesTest, TheMessagesOwnCharsetsComeBeforeWindows1252) {
    EXPECT_EQ(TextFromBytes(GetParam().bytes, GetParam().charsets), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, TextFromBytesTest,
    testing::Values(
        BytesCase{"Utf8StaysAsItIs", "K\xC3\xB6ln", {"big5"}, "K\xC3\xB6ln"},
        BytesCase{"Big5Declared", "\xB7|\xC4\xB3\xB3q\xAA\xBE", {"big5"},
                  "\xE6\x9C\x83\xE8\xAD\xB0\xE9\x80\x9A\xE7\x9F\xA5"},  // 會議通知
        BytesCase{"Big5NotDeclared", "\xB7|\xC4\xB3\xB3q\xAA\xBE", {},
                  "\xC2\xB7|\xC3\x84\xC2\xB3\xC2\xB3q\xC2\xAA\xC2\xBE"},
        // The first declared charset the bytes are valid in.
        BytesCase{"TheFirstThatFits", "\xB7|\xC4\xB3\xB3q\xAA\xBE", {"us-ascii", "big5", "iso-8859-1"},
                  "\xE6\x9C\x83\xE8\xAD\xB0\xE9\x80\x9A\xE7\x9F\xA5"},
        BytesCase{"AnUnknownCharsetIsPassedOver", "Gr\xFC\xDF" "e", {"x-no-such-charset"}, "Gr\xC3\xBC\xC3\x9F" "e"},
        BytesCase{"Utf8WithAStrayByte", "J\xC3\xBCrgen M\xC3\xBCller\xA0", {"big5"},
                  "J\xC3\xBCrgen M\xC3\xBCller\xEF\xBF\xBD"},
        // Latin-1 that happens to hold one sequence is no UTF-8 with stray bytes.
        BytesCase{"Latin1WithManyStrayBytes", "\xC2\xA3 f\xFCr M\xFCnchen \xE0 la carte", {},
                  "\xC3\x82\xC2\xA3 f\xC3\xBCr M\xC3\xBCnchen \xC3\xA0 la carte"},
        BytesCase{"Koi8RDeclaredByItsUnderscoreLabel", "\xF0\xD2\xC9\xD7\xC5\xD4", {"koi8_r"},
                  "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},
        // Bytes windows-1252 leaves undefined still give text.
        BytesCase{"UndefinedInWindows1252", "A\x81Z", {}, "A\xC2\x81Z"}),
    ::pw::test::CaseName());

TEST(MendHeaderTextTest, TextWithoutRawBytesIsOnlyUnfolded) {
    EXPECT_EQ(MendHeaderText("=?ISO-8859-1?Q?M=FCller?=\r\n <m@example.de>"), "=?ISO-8859-1?Q?M=FCller?= <m@example.de>");
}

}  // namespace
}  // namespace pw::outlook::sim
