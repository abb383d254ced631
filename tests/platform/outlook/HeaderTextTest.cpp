#include <gtest/gtest.h>
#include <gmime/gmime.h>

#include "platform/outlook/sim/HeaderText.h"
#include "platform/outlook/sim/Mime.h"

namespace pw::outlook::sim {
namespace {

// The header as a mail program reads it after mending: GMime's decoder over the mended text.
std::string Decoded(const std::string& raw) {
    EnsureMime();
    GText text(g_mime_utils_header_decode_text(nullptr, MendEncodedWords(raw).c_str()));
    return text ? text.get() : "";
}

struct WordCase {
    std::string name;
    std::string raw;
    std::string shown;
};

void PrintTo(const WordCase& c, std::ostream* os) { *os << c.name; }

class MendEncodedWordsTest : public testing::TestWithParam<WordCase> {};

TEST_P(MendEncodedWordsTest, EachWordIsDecodedOnceInItsOwnCharset) { EXPECT_EQ(Decoded(GetParam().raw), GetParam().shown); }

INSTANTIATE_TEST_SUITE_P(
    Words, MendEncodedWordsTest,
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
        WordCase{"AnUnfinishedWordStays", "Re: =?ISO-8859-1?Q?M\xC3\xBCller", "Re: =?ISO-8859-1?Q?M\xC3\xBCller"}),
    [](const testing::TestParamInfo<WordCase>& info) { return info.param.name; });

TEST(MendEncodedWordsTest, TextWithoutRawBytesIsOnlyUnfolded) {
    EXPECT_EQ(MendEncodedWords("=?ISO-8859-1?Q?M=FCller?=\r\n <m@example.de>"), "=?ISO-8859-1?Q?M=FCller?= <m@example.de>");
}

}  // namespace
}  // namespace pw::outlook::sim
