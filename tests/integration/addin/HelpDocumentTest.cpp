// The user guide the build made beside the add-in library, read back as its reader sees it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/integration/support/PdfReadBack.h"

namespace pw {
namespace {

namespace fs = std::filesystem;

TEST(HelpDocumentTest, TheGuideBesideTheLibraryOpensWithItsHeadingsInOrder) {
    const fs::path guide = fs::path(PW_ADDIN_LIBRARY).parent_path() / "Parchwise.pdf";
    ASSERT_TRUE(fs::exists(guide));
    EXPECT_GE(test::PdfPageCount(guide), 3);
    const std::string text = test::PdfText(guide);
    std::size_t from = 0;
    for (const char* heading : {"Parchwise for Outlook: User Guide", "1. Registering and unregistering the add-in",
                                "2. Where the commands are", "The command bar (Outlook 2007)",
                                "3. What the commands do", "3.3 Each item: the Batch Export form",
                                "3.5 Adding items to an existing PDF", "4. Settings",
                                "5. Automatic export: the Automatic Export form", "6. Where the files go",
                                "7. When something goes wrong"}) {
        const std::size_t at = text.find(heading, from);
        ASSERT_NE(at, std::string::npos) << heading << " after offset " << from << " in:\n" << text;
        from = at;
    }
    // The commands as a user types them, whole on their lines.
    EXPECT_NE(text.find("OutlookHost --register /path/to/QLXParchwise.so"), std::string::npos);
    EXPECT_NE(text.find("OutlookHost --unregister /path/to/QLXParchwise.so"), std::string::npos);
}

}  // namespace
}  // namespace pw
