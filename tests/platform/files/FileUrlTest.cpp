#include "platform/files/FileUrl.h"

#include <gtest/gtest.h>

#include "tests/support/CaseName.h"

namespace pw::files {
namespace {

struct UrlCase {
    const char* name;
    const char* path;
    const char* url;
};

void PrintTo(const UrlCase& c, std::ostream* os) { *os << "path=" << test::Quoted(c.path) << " url=" << test::Quoted(c.url); }

class FileUrlTest : public ::testing::TestWithParam<UrlCase> {};

TEST_P(FileUrlTest, EverythingButPlainCharactersIsPercentEncoded) { EXPECT_EQ(FileUrl(GetParam().path), GetParam().url); }

INSTANTIATE_TEST_SUITE_P(
    Paths, FileUrlTest,
    ::testing::Values(UrlCase{"Plain", "/tmp/scan.png", "file:///tmp/scan.png"},
                      UrlCase{"SpaceEscapedMarksKept", "/tmp/Scan Copy/a-b_c~d.jpg", "file:///tmp/Scan%20Copy/a-b_c~d.jpg"},
                      UrlCase{"Utf8Escaped", "/tmp/Gr\xC3\xBC\xC3\x9F" "e.png", "file:///tmp/Gr%C3%BC%C3%9Fe.png"},
                      UrlCase{"ReservedCharactersEscaped", "/tmp/\"q\" <a> & 'b'#?%.png", "file:///tmp/%22q%22%20%3Ca%3E%20%26%20%27b%27%23%3F%25.png"}),
                         ::pw::test::CaseName());

TEST(FileUrlTest, ARelativePathIsMadeAbsolute) {
    const std::string url = FileUrl("relative.png");
    EXPECT_EQ(url.rfind("file:///", 0), 0u);
    EXPECT_TRUE(url.ends_with("/relative.png"));
}

}  // namespace
}  // namespace pw::files
