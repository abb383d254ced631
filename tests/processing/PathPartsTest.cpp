#include <gtest/gtest.h>

#include "processing/PathParts.h"

#include "tests/support/CaseName.h"

namespace pw {
namespace {

struct PathCase {
    const char* name;
    const char* path;
    const char* folderPart;
    const char* bareExtension;
    const char* baseName;
};

void PrintTo(const PathCase& c, std::ostream* os) {
    *os << "path=" << test::Quoted(c.path) << " folderPart=" << test::Quoted(c.folderPart) << " bareExtension=" << test::Quoted(c.bareExtension)
        << " baseName=" << test::Quoted(c.baseName);
}

class PathPartsTest : public testing::TestWithParam<PathCase> {};

TEST_P(PathPartsTest, TakesThePathApart) {
    const auto& c = GetParam();
    EXPECT_EQ(GetFolderPart(c.path), c.folderPart);
    EXPECT_EQ(GetBareExtension(c.path), c.bareExtension);
    EXPECT_EQ(GetFileBaseName(c.path), c.baseName);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PathPartsTest,
    testing::Values(PathCase{"FileInFolder", "/tmp/12345.htm", "/tmp/", "htm", "12345"},
                    PathCase{"NoExtension", "/out/My Mail", "/out/", "/out/My Mail", "My Mail"},
                    PathCase{"TwoExtensions", "/tmp/archive.tar.gz", "/tmp/", "gz", "archive.tar"},
                    // The extension is the text after the path's last point, wherever it lies.
                    PathCase{"PointInFolderOnly", "/tmp/run.d/12345", "/tmp/run.d/", "d/12345", "12345"},
                    PathCase{"TrailingPoint", "/tmp/name.", "/tmp/", "", "name"},
                    // No separator: no folder part, and the whole path is the file name.
                    PathCase{"NoFolder", "report.pdf", "", "pdf", "report"},
                    PathCase{"Empty", "", "", "", ""},
                    // A trailing separator leaves no file name: the whole path is taken.
                    PathCase{"TrailingSeparator", "/tmp/dir/", "/tmp/dir/", "/tmp/dir/", "/tmp/dir/"},
                    PathCase{"Root", "/", "/", "/", "/"},
                    // Paths written by the add-in's Windows forms still come apart at a backslash.
                    PathCase{"WindowsPath", "C:\\Out\\Inbox.pdf", "C:\\Out\\", "pdf", "Inbox"}),
                         ::pw::test::CaseName());

}  // namespace
}  // namespace pw
