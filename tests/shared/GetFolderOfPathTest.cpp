#include <gtest/gtest.h>

#include "shared/FileNames.h"

#include "tests/support/CaseName.h"

namespace pw {
namespace {

struct FolderCase {
    const char* name;
    std::string path;
    std::string folder;
};

void PrintTo(const FolderCase& c, std::ostream* os) { *os << "path=" << test::Quoted(c.path) << " folder=" << test::Quoted(c.folder); }

class GetFolderOfPathCasesTest : public testing::TestWithParam<FolderCase> {};

TEST_P(GetFolderOfPathCasesTest, KeepsThePathUpToItsLastSeparator) { EXPECT_EQ(GetFolderOfPath(GetParam().path), GetParam().folder); }

INSTANTIATE_TEST_SUITE_P(Cases, GetFolderOfPathCasesTest,
                         testing::Values(FolderCase{"File", "/out/Mail.pdf", "/out/"}, FolderCase{"Folder", "/out/sub/", "/out/"},
                                         FolderCase{"FolderWithoutSlash", "/out/sub", "/out/"}, FolderCase{"FileAtRoot", "/Mail.pdf", "/"},
                                         FolderCase{"NameOnly", "Mail.pdf", ""}, FolderCase{"Root", "/", ""}, FolderCase{"Empty", "", ""},
                                         FolderCase{"SpacesInFolders", "/my files/a b/c.pdf", "/my files/a b/"}),
                         ::pw::test::CaseName());

}  // namespace
}  // namespace pw
