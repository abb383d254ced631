#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/files/LiesInside.h"
#include "tests/support/CaseName.h"
#include "tests/support/ScopedTempDir.h"

namespace pw::files {
namespace {

namespace fs = std::filesystem;

struct InsideCase {
    const char* name;
    const char* path;    // relative to the test's folder; "<folder>" is the folder itself
    const char* folder;  // likewise
    bool inside;
};

void PrintTo(const InsideCase& c, std::ostream* os) { *os << c.name; }

class LiesInsideTest : public testing::TestWithParam<InsideCase> {
protected:
    LiesInsideTest() {
        fs::create_directories(dir.path() / "tmp" / "sub");
        fs::create_directories(dir.path() / "tmp-other");
        fs::create_directories(dir.path() / "home");
        test::WriteAll(dir.path() / "home" / "letter.htm", "mine");
        fs::create_directory_symlink(dir.path() / "home", dir.path() / "tmp" / "link");
    }

    std::string At(const std::string& relative) const {
        return relative.empty() ? std::string() : (dir.path() / relative).string();
    }

    test::ScopedTempDir dir;
};

TEST_P(LiesInsideTest, FollowsWhatTheFileSystemResolves) {
    EXPECT_EQ(LiesInside(At(GetParam().path), At(GetParam().folder)), GetParam().inside);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LiesInsideTest,
    testing::Values(InsideCase{"DirectlyInside", "tmp/12345.htm", "tmp", true},
                    InsideCase{"Deeper", "tmp/sub/a.pdf", "tmp", true},
                    InsideCase{"FolderWithTrailingSeparator", "tmp/12345.htm", "tmp/", true},
                    InsideCase{"TheFolderItself", "tmp", "tmp", false},
                    InsideCase{"TheFolderItselfWithASeparator", "tmp/", "tmp", false},
                    InsideCase{"ASiblingWithTheSameBeginning", "tmp-other/a.pdf", "tmp", false},
                    InsideCase{"ClimbingOut", "tmp/sub/../../home/letter.htm", "tmp", false},
                    InsideCase{"ThroughALinkPointingOut", "tmp/link/letter.htm", "tmp", false},
                    InsideCase{"NoPath", "", "tmp", false}),
    ::pw::test::CaseName());

}  // namespace
}  // namespace pw::files
