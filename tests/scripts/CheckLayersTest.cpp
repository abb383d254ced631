#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "tests/support/CaseName.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScopedTempDir.h"

namespace pw {
namespace {

namespace fs = std::filesystem;

struct IncludeCase {
    const char* name;
    std::string file;      // a file of a small tree, relative to its root
    std::string included;  // what it includes
    bool allowed;
};

void PrintTo(const IncludeCase& c, std::ostream* out) {
    *out << test::Quoted(c.file) << " " << test::Quoted(c.included);
}

class CheckLayersTest : public testing::TestWithParam<IncludeCase> {};

TEST_P(CheckLayersTest, PassesIncludesDownTheLayersAndNamesEachOneThatIsNot) {
    const IncludeCase& c = GetParam();
    test::ScopedTempDir root;
    fs::create_directories((root.path() / c.file).parent_path());
    test::WriteAll(root.path() / c.file, "#include \"platform/core/Err.h\"\n#include <gtest/gtest.h>\n"
                                         "#include \"" + c.included + "\"\n");
    const test::ToolResult result = test::RunTool(PW_CHECK_LAYERS, {root.path().string()});
    if (c.allowed) {
        EXPECT_EQ(result.exitCode, 0) << result.output;
        EXPECT_EQ(result.output, "");
    } else {
        EXPECT_EQ(result.exitCode, 1) << result.output;
        EXPECT_NE(result.output.find(c.file + ":3: includes \"" + c.included + "\""), std::string::npos)
            << result.output;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Includes, CheckLayersTest,
    testing::Values(IncludeCase{"SharedUsesPlatform", "shared/Settings.h", "platform/registry/Registry.h", true},
                    IncludeCase{"HelpBuilderUsesExport", "addin/help/Builder.cpp", "export/Exporter.h", true},
                    IncludeCase{"MergerUsesShared", "tools/sheafbinder/Merge.cpp", "shared/LockToken.h", true},
                    IncludeCase{"ProcessingUsesOfficeApi", "processing/Office.cpp", "com/sun/star/frame/Desktop.hpp",
                                true},
                    IncludeCase{"SharedUsesAddIn", "shared/Settings.cpp", "addin/Ribbon.h", false},
                    IncludeCase{"PlatformUsesShared", "platform/core/Err.cpp", "shared/SharedObjects.h", false},
                    IncludeCase{"ExportUsesProcessing", "export/Exporter.cpp", "processing/JobProcessing.h", false},
                    IncludeCase{"ProcessingUsesTestSupport", "processing/Run.cpp", "tests/support/ScopedTempDir.h",
                                false},
                    IncludeCase{"HostUsesShared", "tools/outlookhost/Host.cpp", "shared/Settings.h", false},
                    IncludeCase{"MergerUsesHost", "tools/sheafbinder/Merge.cpp", "tools/outlookhost/Driver.h", false},
                    IncludeCase{"PlatformReachesUpThroughDots", "platform/core/Err.cpp", "../../shared/SharedObjects.h",
                                false},
                    IncludeCase{"OwnLayerThroughDots", "addin/help/Builder.cpp", "../Ribbon.h", false},
                    IncludeCase{"DotsInsideAPath", "export/Exporter.cpp", "export/../processing/JobProcessing.h",
                                false}),
    test::CaseName());

// The tree as it is keeps to its layers.
TEST(CheckLayersTreeTest, TheRepositoryKeepsToItsLayers) {
    const test::ToolResult result = test::RunTool(PW_CHECK_LAYERS, {PW_SOURCE_ROOT});
    EXPECT_EQ(result.exitCode, 0) << result.output;
}

}  // namespace
}  // namespace pw
