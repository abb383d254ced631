// How the case helpers show a case: its name as given, its texts with every byte visible.
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <string>

namespace pw::test {
namespace {

struct Named {
    const char* name;
};

TEST(CaseNameTest, IsTheCasesOwnName) {
    EXPECT_EQ(CaseName()(testing::TestParamInfo<Named>(Named{"TrailingBackslash"}, 4)), "TrailingBackslash");
}

TEST(QuotedTest, WritesOutWhatDoesNotShow) {
    EXPECT_EQ(Quoted("plain text"), "\"plain text\"");
    EXPECT_EQ(Quoted(""), "\"\"");
    EXPECT_EQ(Quoted("C:\\Out\\\"a\""), "\"C:\\\\Out\\\\\\\"a\\\"\"");
    EXPECT_EQ(Quoted("a\r\n\tb\x01\x7f"), "\"a\\r\\n\\tb\\x01\\x7F\"");
    EXPECT_EQ(Quoted(std::string("nul\0end", 7)), "\"nul\\x00end\"");
}

TEST(QuotedTest, KeepsUtf8AndWritesOutTheBytesOfOtherText) {
    EXPECT_EQ(Quoted("Grüße"), "\"Grüße\"");
    EXPECT_EQ(Quoted("Gr\xFC\xDF" "e"), "\"Gr\\xFC\\xDFe\"");
}

TEST(QuotedTest, ShowsAMissingTextAsNullptr) {
    const char* missing = nullptr;
    EXPECT_EQ(Quoted(missing), "nullptr");
    EXPECT_EQ(Quoted(static_cast<const char*>("")), "\"\"");
}

TEST(QuotedListTest, QuotesEachTextInBraces) {
    EXPECT_EQ(QuotedList({}), "{}");
    EXPECT_EQ(QuotedList({"a b"}), "{\"a b\"}");
    EXPECT_EQ(QuotedList({"", "a\r\n"}), "{\"\", \"a\\r\\n\"}");
}

}  // namespace
}  // namespace pw::test
