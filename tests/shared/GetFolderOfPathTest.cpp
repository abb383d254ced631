#include <gtest/gtest.h>

#include "shared/FileNames.h"

#include "tests/support/CaseName.h"

namespace pw {
namespace {

struct FolderCase {
    std::string path;
    std::string folder;
};

class GetFolderOfPathCasesTest : public testing::TestWithParam<FolderCase> {};

TEST_P(GetFolderOfPathCasesTest, KeepsThePathUpToItsLastSeparator) { EXPECT_EQ(GetFolderOfPath(GetParam().path), GetParam().folder); }

INSTANTIATE_TEST_SUITE_P(Cases, GetFolderOfPathCasesTest,
                         testing::Values(FolderCase{"/out/Mail.pdf", "/out/"}, FolderCase{"/out/sub/", "/out/"},
                                         FolderCase{"/out/sub", "/out/"}, FolderCase{"/Mail.pdf", "/"},
                                         FolderCase{"Mail.pdf", ""}, FolderCase{"/", ""}, FolderCase{"", ""},
                                         FolderCase{"/my files/a b/c.pdf", "/my files/a b/"}),
                         ::pw::test::CaseName());

}  // namespace
}  // namespace pw
