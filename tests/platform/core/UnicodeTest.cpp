#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Unicode.h"

namespace pw {
namespace {

TEST(UnicodeTest, WellFormedTextConvertsBothWaysWithoutLoss) {
    for (const std::string& text : std::vector<std::string>{"", "-1", "Grüße", "日本語", "😀 and 𝄞", "\t\r\n",
                                                           std::string("a\0b", 3)}) {
        const std::u16string wide = Utf8ToUtf16(text);
        EXPECT_EQ(Utf16ToUtf8(wide), text);
        const auto bytes = Utf16LeBytes(wide);
        EXPECT_EQ(bytes.size(), wide.size() * 2);
        EXPECT_EQ(Utf16FromLeBytes(bytes.data(), bytes.size()), wide);
    }
    EXPECT_EQ(Utf8ToUtf16("😀").size(), 2u);  // a surrogate pair
}

TEST(UnicodeTest, MalformedInputBecomesReplacementCharacters) {
    EXPECT_FALSE(IsValidUtf8("caf\xE9"));
    EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));          // overlong
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));      // a surrogate
    EXPECT_FALSE(IsValidUtf8("\xF0\x9F\x98"));      // cut short
    EXPECT_EQ(Utf8ToUtf16("caf\xE9"), u"caf\uFFFD");
    EXPECT_FALSE(IsValidUtf16(std::u16string(1, char16_t(0xD800))));
    EXPECT_EQ(Utf16ToUtf8(std::u16string{u'a', char16_t(0xDC00)}), "a\xEF\xBF\xBD");
}

TEST(UnicodeTest, FoldingMatchesLettersOfAnyCase) {
    EXPECT_TRUE(TextEqual("\\\\Mailbox\\Inbox", "\\\\MAILBOX\\inbox"));
    EXPECT_TRUE(TextEqual("Ärger über Öl", "ärger ÜBER öl"));
    EXPECT_TRUE(TextEqual("Ελλάδα", "ΕΛΛΆΔΑ"));
    EXPECT_FALSE(TextEqual("Inbox", "Inbox2"));
    EXPECT_EQ(FoldCase("CAF\xC9"), "caf\xC9");  // bytes that are not UTF-8 pass unchanged
    EXPECT_EQ(FoldCase("Re: \xC3\x9C" "BER 12/1"), "re: \xC3\xBC" "ber 12/1");
}

}  // namespace
}  // namespace pw
