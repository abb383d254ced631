// The main job end to end: the simulated Outlook registers and loads the real add-in library, the
// sample mail is selected and its PDF export clicked on the ribbon, and the real executable writes the PDF.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/integration/support/PdfReadBack.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScopedTempDir.h"

namespace pw {
namespace {

namespace fs = std::filesystem;

class HostExportTest : public testing::Test {
protected:
    HostExportTest() {
        fs::create_directories(profile);
        fs::create_directories(tmp);
        fs::copy(fs::path(PW_SAMPLES) / "profile" / "Stores", profile / "Stores", fs::copy_options::recursive);
    }

    test::ToolResult Host(std::vector<std::string> args) const {
        args.insert(args.begin(), {"--profile", profile.string()});
        return test::RunTool(PW_OUTLOOKHOST, args, {"PARCHWISE_PROFILE=" + profile.string(), "TMPDIR=" + tmp.string()});
    }

    test::ScopedTempDir work;
    fs::path profile = work.path() / "profile";
    fs::path tmp = work.path() / "tmp";
};

TEST_F(HostExportTest, TheSelectedMailExportedFromTheRibbonBecomesAPdfWithItsPicture) {
    const auto registered = Host({"--register", PW_ADDIN_LIBRARY});
    ASSERT_EQ(registered.exitCode, 0) << registered.output;

    const fs::path pdf = work.path() / "Sample Mail.pdf";
    const auto run = Host({"--wait", "--folder", "Mailbox - Sample/Inbox", "--select", "Quarterly figures", "--click",
                           "dnExportPopupMail/cmdExportPDF", "--answer", "file=" + pdf.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Loaded add-in Parchwise.QLXFileExporter"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("-> " + pdf.string()), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Message box"), std::string::npos) << run.output;

    ASSERT_TRUE(fs::exists(pdf)) << run.output;
    EXPECT_EQ(test::PdfPageCount(pdf), 1);
    const std::string text = test::PdfText(pdf);
    EXPECT_NE(text.find("Quarterly figures"), std::string::npos) << text;
    EXPECT_NE(text.find("Sales grew by 12"), std::string::npos) << text;
    EXPECT_EQ(test::PdfImageCount(pdf), 1);
}

TEST_F(HostExportTest, TheLibraryExportsOnlyTheFourEntryPoints) {
    const auto symbols = test::RunTool("nm", {"-D", "--defined-only", PW_ADDIN_LIBRARY});
    ASSERT_EQ(symbols.exitCode, 0) << symbols.output;
    std::string names;
    std::size_t start = 0;
    while (start < symbols.output.size()) {
        const auto end = symbols.output.find('\n', start);
        const std::string line = symbols.output.substr(start, end - start);
        names += line.substr(line.rfind(' ') + 1) + " ";
        if (end == std::string::npos) break;
        start = end + 1;
    }
    EXPECT_EQ(names, "DllCanUnloadNow DllGetClassObject DllRegisterServer DllUnregisterServer ");
}

}  // namespace
}  // namespace pw
