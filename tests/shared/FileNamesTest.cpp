#include <gtest/gtest.h>

#include <regex>

#include "shared/FileNames.h"
#include "tests/support/CaseName.h"
#include "tests/support/FixedRandom.h"
#include "tests/support/SharedBed.h"

namespace pw {
namespace {

struct PathCase {
    const char* name;
    std::string input;
    std::string expected;
    friend void PrintTo(const PathCase& c, std::ostream* os) { *os << test::Quoted(c.input); }
};

#define PATH_TABLE(Name, Function, ...)                                                        \
    class Name : public testing::TestWithParam<PathCase> {};                                   \
    TEST_P(Name, GivesTheExpectedText) { EXPECT_EQ(Function(GetParam().input), GetParam().expected); } \
    INSTANTIATE_TEST_SUITE_P(Cases, Name, testing::Values(__VA_ARGS__), ::pw::test::CaseName())

PATH_TABLE(StripTrailingSlashTest, StripTrailingSlash,
           PathCase{"TrailingSlash", "/out/sub/", "/out/sub"},
           PathCase{"DoubledSlash", "/out/sub//", "/out/sub/"},
           PathCase{"TrailingBackslash", "C:\\Out\\", "C:\\Out"},
           PathCase{"NoTrailingSlash", "/out/sub", "/out/sub"},
           PathCase{"Empty", "", ""},
           PathCase{"Root", "/", ""});

PATH_TABLE(GetFileNameFromPathTest, GetFileNameFromPath,
           PathCase{"SlashPath", "/out/sub/report.pdf", "report.pdf"},
           PathCase{"BackslashPath", "C:\\Out\\report.pdf", "report.pdf"},
           PathCase{"MixedSeparators", "mixed\\a/b.txt", "b.txt"},
           PathCase{"NoSeparator", "report.pdf", ""},
           PathCase{"TrailingSlash", "/out/sub/", ""},
           PathCase{"TrailingBackslash", "C:\\Out\\", ""},
           PathCase{"Empty", "", ""});

PATH_TABLE(GetFileExtensionTest, GetFileExtension,
           PathCase{"LastOfTwoPoints", "report.final.pdf", ".pdf"},
           PathCase{"UpperCaseInAPath", "/out/report.final.PDF", ".PDF"},
           PathCase{"NoPoint", "README", ""},
           PathCase{"TrailingPoint", "name.", ""},
           PathCase{"PointInFolderOnly", "/out/v1.2/README", ""},
           PathCase{"FolderWithPoint", "/out/v1.2/", ""},
           PathCase{"LeadingPoint", ".profile", ".profile"},
           PathCase{"Empty", "", ""});

PATH_TABLE(GetFolderOfPathTest, GetFolderOfPath,
           PathCase{"File", "/out/sub/Report", "/out/sub/"},
           PathCase{"TrailingSlash", "/out/sub/", "/out/"},
           PathCase{"DoubledSlash", "/out//", "/out/"},
           PathCase{"NameOnly", "Report", ""},
           PathCase{"FileAtRoot", "/Report", "/"},
           PathCase{"BackslashPath", "C:\\Out\\Report", ""},
           PathCase{"Empty", "", ""});

PATH_TABLE(GetLastPathElementTest, GetLastPathElement,
           PathCase{"TrailingSlash", "/out/Sub/", "Sub"},
           PathCase{"NoTrailingSlash", "/out/Sub", "Sub"},
           PathCase{"NameOnly", "Sub", "Sub"},
           PathCase{"DoubledSlash", "/out/Sub//", ""},
           PathCase{"Root", "/", ""},
           PathCase{"Empty", "", ""});

class CleanFileNameTest : public testing::Test {
protected:
    test::SharedBed bed;
};

TEST_F(CleanFileNameTest, ReplacesColonsAndRemovesWhatANameCannotHold) {
    EXPECT_EQ(CleanFileName(*bed.so.random, "RE: a/b?"), "RE- ab");
    EXPECT_EQ(CleanFileName(*bed.so.random, "a*b<c>d|e\"f\\g"), "abcdefg");
    EXPECT_EQ(CleanFileName(*bed.so.random, " Q3. plan (draft) #1 "), " Q3. plan (draft) #1 ");
}

TEST_F(CleanFileNameTest, DropsControlCharacters) {
    EXPECT_EQ(CleanFileName(*bed.so.random, "line\r\none\ttab\x7F" "bell\x07 c1\xC2\x85 \xC2\xA0nbsp"),
              "lineonetabbell c1 \xC2\xA0nbsp");
}

TEST_F(CleanFileNameTest, AnEmptyResultBecomesASixDigitNumber) {
    bed.so.random = std::make_unique<test::FixedRandom>(std::deque<double>{0.5});
    EXPECT_EQ(CleanFileName(*bed.so.random, "???"), "549999");
    bed.so.random = MakeRandom();
    EXPECT_TRUE(std::regex_match(CleanFileName(*bed.so.random, ""), std::regex("[1-9][0-9]{5}")));
    EXPECT_TRUE(std::regex_match(CleanFileName(*bed.so.random, "\r\n"), std::regex("[1-9][0-9]{5}")));
}

TEST_F(CleanFileNameTest, ALongSubjectIsCutOnACharacterBoundaryLeavingRoomForEndings) {
    std::string subject;
    for (int i = 0; i < 200; ++i) subject += "\xE2\x82\xAC";  // 600 bytes of euro signs
    const std::string clean = CleanFileName(*bed.so.random, subject);
    EXPECT_LE(clean.size(), kMaxCleanNameBytes);
    EXPECT_EQ(clean.size() % 3, 0u);
    EXPECT_EQ(clean, subject.substr(0, clean.size()));
    EXPECT_GT(clean.size(), kMaxCleanNameBytes - 3);
    EXPECT_LE(clean.size() + std::string("_AttachmentsMerged.pdf").size(), kMaxFileNameBytes);
}

TEST(CapNameLengthTest, CutsBeforeASplitCharacterOnly) {
    EXPECT_EQ(CapNameLength("abc", 3), "abc");
    EXPECT_EQ(CapNameLength("abcd", 3), "abc");
    EXPECT_EQ(CapNameLength("ab\xC3\xBC", 3), "ab");
    EXPECT_EQ(CapNameLength("a\xC3\xBC" "b", 3), "a\xC3\xBC");
    EXPECT_EQ(CapNameLength("\xF0\x9F\x93\x84x", 3), "");
}

}  // namespace
}  // namespace pw
