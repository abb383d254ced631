#include <gtest/gtest.h>

#include <algorithm>

#include "TempDir.h"
#include "platform/office/OfficeWorkFolder.h"

namespace pw::office {
namespace {

namespace fs = std::filesystem;

bool Has(const std::vector<std::string>& list, const std::string& entry) {
    return std::find(list.begin(), list.end(), entry) != list.end();
}

TEST(OfficeWorkFolderTest, EachOfficeGetsAFolderAndPipeOfItsOwnRemovedWithIt) {
    test::TempDir run;
    fs::path firstRoot;
    {
        OfficeWorkFolder first(run.path());
        OfficeWorkFolder second(run.path());
        firstRoot = first.root();
        EXPECT_EQ(first.root().parent_path(), run.path());
        EXPECT_NE(first.root(), second.root());
        EXPECT_NE(first.pipeName(), second.pipeName());
        for (const fs::path& folder : {first.temp(), first.home(), first.stage()}) EXPECT_TRUE(fs::is_directory(folder));
        EXPECT_FALSE(fs::exists(first.profile()));  // the office makes its profile itself
    }
    EXPECT_FALSE(fs::exists(firstRoot));
    EXPECT_TRUE(fs::is_empty(run.path()));
}

TEST(OfficeWorkFolderTest, TheOfficeListensOnItsPipeWithItsProfileAndTemporaryFolder) {
    test::TempDir run;
    OfficeWorkFolder folder(run.path());
    const std::vector<std::string> arguments = folder.Arguments();
    for (const char* flag : {"--headless", "--invisible", "--norestore", "--nodefault", "--nolockcheck"})
        EXPECT_TRUE(Has(arguments, flag)) << flag;
    EXPECT_TRUE(Has(arguments, "--accept=pipe,name=" + folder.pipeName() + ";urp;StarOffice.ComponentContext"));
    EXPECT_TRUE(Has(arguments, "-env:UserInstallation=" + OfficeWorkFolder::FileUrl(folder.profile())));
    const std::vector<std::string> environment = folder.Environment();
    EXPECT_TRUE(Has(environment, "TMPDIR=" + folder.temp().string()));
    EXPECT_TRUE(Has(environment, "HOME=" + folder.home().string()));
    EXPECT_EQ(std::count_if(environment.begin(), environment.end(),
                            [](const std::string& e) { return e.rfind("TMPDIR=", 0) == 0; }),
              1);
}

TEST(OfficeWorkFolderTest, FileUrlsEncodeWhatAUrlCannotHoldPlainly) {
    EXPECT_EQ(OfficeWorkFolder::FileUrl("/tmp/a b/\xC3\x9C;x%#.htm"), "file:///tmp/a%20b/%C3%9C%3Bx%25%23.htm");
}

TEST(OfficeWorkFolderTest, TheSingleInstancePipeIsNamedAsTheOfficeNamesIt) {
    // Read off a running office started on that profile.
    EXPECT_EQ(OfficeWorkFolder::SingleInstancePipeName("file:///tmp/exp/prof"),
              "SingleOfficeIPC_45cfecfc1951701d7297989f98269bb7");
}

TEST(OfficeWorkFolderTest, AFolderThatCannotBeMadeRaises) {
    test::TempDir run;
    EXPECT_THROW(OfficeWorkFolder(run.path() / "missing"), fs::filesystem_error);
}

}  // namespace
}  // namespace pw::office
