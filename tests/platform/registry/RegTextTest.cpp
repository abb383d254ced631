#include <gtest/gtest.h>

#include <sstream>

#include "platform/registry/RegText.h"
#include "tests/support/CaseName.h"

namespace pw::registry {
namespace {

std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<std::uint8_t> bytes;
    for (int v : values) bytes.push_back(static_cast<std::uint8_t>(v));
    return bytes;
}

struct DamagedCase {
    const char* name;
    const char* text;
    std::size_t line;
};

void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

class DamagedTextTest : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedTextTest, IsRefusedAtItsLine) {
    const ParsedHive parsed = ParseRegText(GetParam().text);
    EXPECT_FALSE(parsed.hive.has_value());
    EXPECT_EQ(parsed.line, GetParam().line);
    EXPECT_FALSE(parsed.problem.empty());
}

constexpr const char* kHeader = "Windows Registry Editor Version 5.00\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedTextTest,
    testing::Values(
        DamagedCase{"NoHeader", "[HKEY_CURRENT_USER\\A]\n", 1},
        DamagedCase{"OldHeader", "REGEDIT4\n\n[HKEY_CURRENT_USER\\A]\n", 1},
        DamagedCase{"Binary", "\x01\x02\x03garbage", 1},
        DamagedCase{"ValueBeforeKey", "Windows Registry Editor Version 5.00\n\"a\"=\"b\"\n", 2},
        DamagedCase{"UnclosedBracket", "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\A\n", 3},
        DamagedCase{"UnknownRoot", "Windows Registry Editor Version 5.00\n\n[HKEY_NOWHERE\\A]\n", 3},
        DamagedCase{"EmptyKeyName", "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\A\\\\B]\n", 3},
        DamagedCase{"KeyDeletion", "Windows Registry Editor Version 5.00\n\n[-HKEY_CURRENT_USER\\A]\n", 3},
        DamagedCase{"ValueDeletion", "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\A]\n\"a\"=-\n", 3},
        DamagedCase{"UnclosedQuote", "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\A]\n\"a\"=\"b\n", 3},
        DamagedCase{"LoneBackslash", "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\A]\n\"a\"=\"C:\\x\"\n", 3},
        DamagedCase{"TextAfterQuote", "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\A]\n\"a\"=\"b\"c\n", 3},
        DamagedCase{"NoEquals", "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\A]\n\"a\" \"b\"\n", 3},
        DamagedCase{"NotUtf8", "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\A]\n\"a\"=\"\xE9t\xE9\"\n", 3},
        DamagedCase{"LongDword", "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\A]\n\"a\"=dword:123456789\n", 3},
        DamagedCase{"BadDword", "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\A]\n\"a\"=dword:xyz\n", 3},
        DamagedCase{"BadHexByte", "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\A]\n\"a\"=hex:01,2g\n", 3},
        DamagedCase{"BadHexType", "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\A]\n\"a\"=hex(z):01\n", 3},
        DamagedCase{"HexRunsOff", "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\A]\n\"a\"=hex:01,\\\n", 3},
        DamagedCase{"BrokenContinuation",
                    "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\A]\n\n\"a\"=hex:01,\\\n  zz\n", 4},
        DamagedCase{"StrayLine", "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\A]\nPaperSize=2\n", 3}),
    ::pw::test::CaseName());

// "[HKEY_CURRENT_USER\\k\\k...]" with `depth` names below the root.
std::string DeepKeyText(std::size_t depth) {
    std::string text = std::string(kRegTextHeader) + "\n\n[HKEY_CURRENT_USER";
    for (std::size_t i = 0; i < depth; ++i) text += "\\k";
    return text + "]\n\"PaperSize\"=\"7\"\n";
}

TEST(RegTextTest, AKeyDeeperThanTheRegistryAllowsIsRefused) {
    for (std::size_t depth : {513u, 20000u, 100000u}) {
        const ParsedHive parsed = ParseRegText(DeepKeyText(depth));
        EXPECT_FALSE(parsed.hive.has_value()) << depth;
        EXPECT_EQ(parsed.line, 3u);
        EXPECT_EQ(parsed.problem, "a key more than 512 levels deep");
    }
}

TEST(RegTextTest, AKeyAtTheDepthLimitIsReadAndWrittenBackAsItWas) {
    const std::string text = DeepKeyText(kMaxKeyDepth);
    const ParsedHive parsed = ParseRegText(text);
    ASSERT_TRUE(parsed.hive.has_value()) << parsed.problem;
    // The root and every key on the way down.
    EXPECT_EQ(parsed.hive->keys().size(), kMaxKeyDepth + 1);
    const Key& deepest = parsed.hive->keys().back();
    ASSERT_EQ(deepest.values().size(), 1u);
    EXPECT_EQ(KeyDepth(parsed.hive->PathOf(deepest)), kMaxKeyDepth);
    const ParsedHive again = ParseRegText(FormatRegText(*parsed.hive));
    ASSERT_TRUE(again.hive.has_value()) << again.problem;
    EXPECT_EQ(FormatRegText(*again.hive), FormatRegText(*parsed.hive));
}

TEST(RegTextTest, EmptyTextIsAnEmptyHive) {
    for (const char* text : {"", "\n", "  \r\n\n"}) {
        const ParsedHive parsed = ParseRegText(text);
        ASSERT_TRUE(parsed.hive.has_value()) << parsed.problem;
        EXPECT_TRUE(parsed.hive->keys().empty());
    }
}

TEST(RegTextTest, ReadsWhatTheRegistryEditorWrites) {
    // Byte-order mark, CR LF line ends, comments, a lower-case root, the default value, a continued hex
    // list, a repeated value (the later one counts) and a key given before its parent.
    const std::string text =
        "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n"
        "\r\n"
        "; exported by hand\r\n"
        "[hkey_current_user\\Software\\Brackwater\\RVN]\r\n"
        "@=\"default\"\r\n"
        "\"PaperSize\"=\"7\"\r\n"
        "\"Count\"=DWORD:0000000A\r\n"
        "\"Blob\"=hex:00,ff,\\\r\n"
        "  10\r\n"
        "\"Multi\"=hex(7):61,00,00,00,00,00\r\n"
        "\"papersize\"=\"9\"\r\n"
        "\r\n"
        "[HKEY_CURRENT_USER\\Software]\r\n";
    const ParsedHive parsed = ParseRegText(text);
    ASSERT_TRUE(parsed.hive.has_value()) << parsed.line << ": " << parsed.problem;
    const Hive& hive = *parsed.hive;

    const Key* key = hive.Find("HKEY_CURRENT_USER\\SOFTWARE\\brackwater\\rvn");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(parsed.hive->PathOf(*key), "HKEY_CURRENT_USER\\Software\\Brackwater\\RVN");
    ASSERT_EQ(key->values().size(), 5u);
    EXPECT_EQ(key->values()[0].name, "");
    EXPECT_EQ(key->values()[1].name, "PaperSize");
    EXPECT_EQ(key->values()[1].data, Bytes({'9', 0}));
    EXPECT_EQ(key->values()[2].type, REG_DWORD);
    EXPECT_EQ(key->values()[2].data, Bytes({10, 0, 0, 0}));
    EXPECT_EQ(key->values()[3].type, REG_BINARY);
    EXPECT_EQ(key->values()[3].data, Bytes({0x00, 0xff, 0x10}));
    EXPECT_EQ(key->values()[4].type, REG_MULTI_SZ);
    EXPECT_TRUE(hive.Exists("HKEY_CURRENT_USER\\Software\\Brackwater"));
}

TEST(RegTextTest, WritesWhatItReadsBack) {
    Hive hive;
    hive.SetValue("HKEY_CURRENT_USER\\Software\\Brackwater\\RVN", "Path", REG_SZ,
                  Bytes({'C', 0, '\\', 0, '"', 0, 'x', 0, '"', 0}));
    hive.SetValue("HKEY_CURRENT_USER\\Software\\Brackwater\\RVN", "Count", REG_DWORD, Bytes({0x0a, 0, 0, 0}));
    hive.SetValue("HKEY_CURRENT_USER\\Software\\Brackwater\\RVN", "Tab", REG_SZ, Bytes({'a', 0, '\t', 0, 'b', 0}));
    hive.SetValue("HKEY_CURRENT_USER\\Software\\Brackwater\\RVN", "", REG_SZ, Bytes({}));
    hive.SetValue("HKEY_CURRENT_USER\\Software\\Brackwater\\RVN", "Short", REG_DWORD, Bytes({1, 2}));
    hive.SetValue("HKEY_CURRENT_USER", "AtRoot", REG_SZ, Bytes({'r', 0}));
    hive.Create("HKEY_LOCAL_MACHINE\\Software\\Empty");

    const std::string text = FormatRegText(hive);
    EXPECT_EQ(text,
              "Windows Registry Editor Version 5.00\n"
              "\n"
              "[HKEY_CURRENT_USER]\n"
              "\"AtRoot\"=\"r\"\n"
              "\n"
              "[HKEY_CURRENT_USER\\Software]\n"
              "\n"
              "[HKEY_CURRENT_USER\\Software\\Brackwater]\n"
              "\n"
              "[HKEY_CURRENT_USER\\Software\\Brackwater\\RVN]\n"
              "\"Path\"=\"C\\\\\\\"x\\\"\"\n"
              "\"Count\"=dword:0000000a\n"
              "\"Tab\"=hex(1):61,00,09,00,62,00\n"
              "@=\"\"\n"
              "\"Short\"=hex(4):01,02\n"
              "\n"
              "[HKEY_LOCAL_MACHINE\\Software]\n"
              "\n"
              "[HKEY_LOCAL_MACHINE\\Software\\Empty]\n"
              "\n");

    const ParsedHive again = ParseRegText(text);
    ASSERT_TRUE(again.hive.has_value()) << again.line << ": " << again.problem;
    EXPECT_EQ(FormatRegText(*again.hive), text);
}

TEST(RegTextTest, LongHexListsWrapAndReadBackWhole) {
    std::vector<std::uint8_t> data;
    for (int i = 0; i < 300; ++i) data.push_back(static_cast<std::uint8_t>(i * 7));
    Hive hive;
    hive.SetValue("HKEY_CURRENT_USER\\A", "Long", REG_BINARY, data);
    const std::string text = FormatRegText(hive);

    std::istringstream lines(text);
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) EXPECT_LE(line.size(), 80u) << line;
    EXPECT_GT(count, 10);

    const ParsedHive parsed = ParseRegText(text);
    ASSERT_TRUE(parsed.hive.has_value()) << parsed.problem;
    EXPECT_EQ(parsed.hive->Find("HKEY_CURRENT_USER\\A")->FindValue("long")->data, data);
}

}  // namespace
}  // namespace pw::registry
