// Charset labels as mail programs and pages write them, read by the Encoding Standard's table.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/CharsetLabels.h"
#include "platform/core/CharsetText.h"
#include "platform/core/Unicode.h"
#include "tests/support/CaseName.h"

namespace pw {
namespace {

// Every label of `labels` reads `bytes` as `text`.
struct LabelCase {
    const char* name;
    std::vector<std::string> labels;
    std::string bytes;
    std::optional<std::string> text;
};

void PrintTo(const LabelCase& c, std::ostream* os) {
    *os << "labels=" << test::QuotedList(c.labels) << " bytes=" << test::Quoted(c.bytes)
        << " text=" << (c.text ? test::Quoted(*c.text) : "nullopt");
}

class CharsetLabelTest : public testing::TestWithParam<LabelCase> {};

TEST_P(CharsetLabelTest, EveryLabelOfTheEncodingReadsItsBytes) {
    for (const std::string& label : GetParam().labels)
        EXPECT_EQ(TextInCharset(GetParam().bytes, label), GetParam().text) << label;
}

const std::string kPrivet = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82";  // Привет
const std::string kGruesse = "Gr\xC3\xBC\xC3\x9F" "e";                           // Grüße
// “Fräche” €, and the byte windows-1252 leaves free
const std::string kWindows1252Bytes = "\x93" "Fr\xE4" "che\x94 \x80\x81";
const std::string kWindows1252Text = "\xE2\x80\x9C" "Fr\xC3\xA4" "che\xE2\x80\x9D \xE2\x82\xAC\xC2\x81";

INSTANTIATE_TEST_SUITE_P(
    Families, CharsetLabelTest,
    testing::Values(
        LabelCase{"Utf8", {"utf-8", "UTF8", "unicode-1-1-utf-8", "unicode11utf8", "x-unicode20utf8"}, kGruesse, kGruesse},
        LabelCase{"Ibm866", {"866", "cp866", "csibm866", "IBM866"}, "\x8F\xE0\xA8\xA2\xA5\xE2", kPrivet},
        LabelCase{"Latin2", {"latin2", "l2", "iso_8859-2:1987", "csisolatin2", "iso88592"}, "\xA3\xF3" "d\xBC",
                  "\xC5\x81\xC3\xB3" "d\xC5\xBA"},  // Łódź
        LabelCase{"Cyrillic", {"cyrillic", "iso-ir-144", "csisolatincyrillic"}, "\xBF\xE0\xD8\xD2\xD5\xE2", kPrivet},
        LabelCase{"Arabic", {"arabic", "asmo-708", "ecma-114", "iso-8859-6-i", "csiso88596e"}, "\xE5\xD1\xCD\xC8\xC7",
                  "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7"},
        LabelCase{"Greek", {"greek", "greek8", "elot_928", "sun_eu_greek", "ecma-118"}, "\xC5\xEB\xEB\xDC\xE4\xE1",
                  "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1"},
        // Visual and logical order differ in display only.
        LabelCase{"Hebrew", {"hebrew", "visual", "logical", "iso-8859-8-i", "csiso88598i"}, "\xF9\xEC\xE5\xED",
                  "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"},
        LabelCase{"Latin9", {"l9", "csisolatin9", "iso885915"}, "\xA4 5", "\xE2\x82\xAC 5"},
        LabelCase{"Latin10", {"iso-8859-16"}, "\xAAi", "\xC8\x98i"},
        LabelCase{"Koi8R", {"koi8_r", "KOI8_R", " koi8-r ", "koi", "koi8", "cskoi8r"}, "\xF0\xD2\xC9\xD7\xC5\xD4", kPrivet},
        // Belarusian's short u and Ukrainian's ghe with upturn.
        LabelCase{"Koi8U", {"koi8-u", "koi8-ru"}, "\xAE\xBE \xAD", "\xD1\x9E\xD0\x8E \xD2\x91"},
        LabelCase{"Macintosh", {"mac", "x-mac-roman", "csmacintosh"}, "Caf\x8E", "Caf\xC3\xA9"},
        LabelCase{"Thai", {"windows-874", "dos-874", "tis-620", "iso-8859-11"}, "\xCA\xC7\xD1\xCA\xB4\xD5",
                  "\xE0\xB8\xAA\xE0\xB8\xA7\xE0\xB8\xB1\xE0\xB8\xAA\xE0\xB8\x94\xE0\xB8\xB5"},  // สวัสดี
        LabelCase{"Windows1250", {"x-cp1250", "cp1250"}, "\xC8" "esky", "\xC4\x8C" "esky"},
        LabelCase{"Windows1251", {"x-cp1251", "cp1251", "Windows-1251"}, "\xCF\xF0\xE8\xE2\xE5\xF2", kPrivet},
        LabelCase{"MacCyrillic", {"x-mac-cyrillic", "x-mac-ukrainian"}, "\x8F\xF0\xE8\xE2\xE5\xF2", kPrivet},
        // Latin-1 and ASCII labels mean windows-1252, as mail readers read them.
        LabelCase{"Windows1252",
                  {"windows-1252", "iso-8859-1", "ISO_8859-1:1987", "latin1", "l1", "cp819", "ibm819", "us-ascii",
                   "ascii", "ansi_x3.4-1968", "x-cp1252"},
                  kWindows1252Bytes, kWindows1252Text},
        LabelCase{"UserDefined", {"x-user-defined"}, kWindows1252Bytes, kWindows1252Text},
        LabelCase{"Gbk", {"gb2312", "gbk", "x-gbk", "chinese", "gb_2312-80", "iso-ir-58", "csgb2312", "csiso58gb231280"},
                  "\xB1\xBE\xD6\xDC\xB9\xA4\xD7\xF7\xB1\xA8\xB8\xE6",
                  "\xE6\x9C\xAC\xE5\x91\xA8\xE5\xB7\xA5\xE4\xBD\x9C\xE6\x8A\xA5\xE5\x91\x8A"},  // 本周工作报告
        // Four bytes for a character outside GBK.
        LabelCase{"Gb18030", {"gb18030", "GB18030"}, "\x94" "9\xFC" "6\xA2\xE3", "\xF0\x9F\x98\x80\xE2\x82\xAC"},
        LabelCase{"Big5", {"big5", "x-x-big5", "csbig5", "cn-big5", "big5-hkscs"}, "\xB7|\xC4\xB3\xB3q\xAA\xBE",
                  "\xE6\x9C\x83\xE8\xAD\xB0\xE9\x80\x9A\xE7\x9F\xA5"},  // 會議通知
        LabelCase{"EucJp", {"euc-jp", "x-euc-jp", "cseucpkdfmtjapanese"}, "\xC6\xFC\xCB\xDC\xB8\xEC",
                  "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"},  // 日本語
        LabelCase{"Iso2022Jp", {"iso-2022-jp", "csiso2022jp"}, "\x1B$BF|K\x5C" "8l\x1B(B",
                  "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"},
        // As Windows writes it: the backslash stays one, and the circled digits are there.
        LabelCase{"ShiftJis", {"x-sjis", "shift_jis", "shift-jis", "sjis", "ms_kanji", "ms932", "windows-31j", "csshiftjis"},
                  "C:\x5C\x93\xFA\x96{ \x87@", "C:\x5C\xE6\x97\xA5\xE6\x9C\xAC \xE2\x91\xA0"},
        // With the syllables only Windows' Korean charset holds.
        LabelCase{"EucKr",
                  {"ks_c_5601-1987", "euc-kr", "korean", "iso-ir-149", "csksc56011987", "ksc5601", "ksc_5601", "windows-949",
                   "cseuckr", "ks_c_5601-1989"},
                  "\xBE\xC8\xB3\xE7\xC7\xCF\xBC\xBC\xBF\xE4 \x81" "A",
                  "\xEC\x95\x88\xEB\x85\x95\xED\x95\x98\xEC\x84\xB8\xEC\x9A\x94 \xEA\xB0\x82"},
        // The mail charsets the table sends to its replacement encoding are read.
        LabelCase{"Iso2022Kr", {"iso-2022-kr", "csiso2022kr"}, "\x1B$)C\x0E>H3g\x0F", "\xEC\x95\x88\xEB\x85\x95"},
        LabelCase{"Iso2022Cn", {"iso-2022-cn", "iso-2022-cn-ext"}, "\x1B$)A\x0E" "1>V\x5C" "9$Ww\x0F",
                  "\xE6\x9C\xAC\xE5\x91\xA8\xE5\xB7\xA5\xE4\xBD\x9C"},  // 本周工作
        LabelCase{"Hz", {"hz-gb-2312"}, "Re: ~{1>V\x5C" "9$Ww~} ~~1", "Re: \xE6\x9C\xAC\xE5\x91\xA8\xE5\xB7\xA5\xE4\xBD\x9C ~1"},
        LabelCase{"HzLinesJoined", {"hz-gb-2312"}, "one ~\r\ntwo~\nthree", "one two" "three"},
        LabelCase{"Replacement", {"replacement"}, "abc", "\xEF\xBF\xBD"},
        LabelCase{"Utf16Le", {"utf-16", "utf-16le", "unicode", "ucs-2", "csunicode", "iso-10646-ucs-2", "unicodefeff"},
                  std::string("G\0r\0\xFC\0\xDF\0" "e\0", 10), kGruesse},
        LabelCase{"Utf16Be", {"utf-16be", "unicodefffe"}, std::string("\0G\0r\0\xFC\0\xDF\0" "e", 10), kGruesse},
        // Outside the table: as iconv knows the label, or not at all.
        LabelCase{"OtherLabelIconvKnows", {"cp850", "IBM850"}, "Gr\x81\xE1" "e", kGruesse},
        LabelCase{"UnknownLabel", {"x-no-such-charset", "", "unknown-8bit"}, "abc", std::nullopt}),
    ::pw::test::CaseName());

struct BadBytesCase {
    const char* name;
    std::string label;
    std::string bytes;
    std::string replaced;  // each bad byte as U+FFFD; refused, the bytes give nothing
};

void PrintTo(const BadBytesCase& c, std::ostream* os) {
    *os << "label=" << test::Quoted(c.label) << " bytes=" << test::Quoted(c.bytes) << " replaced=" << test::Quoted(c.replaced);
}

class CharsetBadBytesTest : public testing::TestWithParam<BadBytesCase> {};

TEST_P(CharsetBadBytesTest, ABadByteIsReplacedOrRefused) {
    EXPECT_EQ(TextInCharset(GetParam().bytes, GetParam().label, BadBytes::Replaced), GetParam().replaced);
    EXPECT_EQ(TextInCharset(GetParam().bytes, GetParam().label, BadBytes::Refused), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, CharsetBadBytesTest,
    testing::Values(BadBytesCase{"NoShiftJisLeadByte", "shift_jis", "a\xFD" "b", "a\xEF\xBF\xBD" "b"},
                    BadBytesCase{"SequenceCutOffAtTheEnd", "x-sjis", "a\x93", "a\xEF\xBF\xBD"},
                    BadBytesCase{"NoUtf8", "utf8", "M\xFCller", "M\xEF\xBF\xBDller"},
                    BadBytesCase{"EightBitInHz", "hz-gb-2312", "a\xE4" "b", "a\xEF\xBF\xBD" "b"},
                    BadBytesCase{"LoneTildeInHz", "hz-gb-2312", "a~b", "a\xEF\xBF\xBD" "b"},
                    BadBytesCase{"TheReplacementEncoding", "replacement", "abc", "\xEF\xBF\xBD"}),
    ::pw::test::CaseName());

TEST(CharsetLabelsTest, Windows1252ReadsEveryByte) {
    std::string every;
    for (int byte = 0; byte < 256; ++byte) every += static_cast<char>(byte);
    for (const char* label : {"windows-1252", "iso-8859-1", "us-ascii"}) {
        const auto text = TextInCharset(every, label, BadBytes::Refused);
        ASSERT_TRUE(text) << label;
        EXPECT_TRUE(IsValidUtf8(*text)) << label;
    }
}

TEST(CharsetLabelsTest, NamesAreThoseIconvAndGMimeKnow) {
    EXPECT_EQ(CharsetName("koi8_r"), "KOI8-R");
    EXPECT_EQ(CharsetName(" KS_C_5601-1987 "), "CP949");
    EXPECT_EQ(CharsetName("ISO-8859-1"), kWindows1252Name);
    EXPECT_EQ(CharsetName("x-no-such-charset"), "x-no-such-charset");  // as written
    EXPECT_TRUE(IsAsciiLabel("US-ASCII"));
    EXPECT_TRUE(IsAsciiLabel("ansi_x3.4-1968"));
    EXPECT_FALSE(IsAsciiLabel("iso-8859-1"));
    EXPECT_FALSE(IsAsciiLabel("us-ascii-x"));
}

}  // namespace
}  // namespace pw
