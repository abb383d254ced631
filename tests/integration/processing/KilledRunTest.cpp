// The processing executable killed in the middle of a job: its office ends with it, leaving no pipe
// behind, and the next run removes what the dead run left in the temporary folder: the office's
// folder, the pages it had not converted yet and the job file.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/files/FileUrl.h"
#include "platform/office/OfficeWorkFolder.h"
#include "tests/integration/support/Eventually.h"
#include "tests/integration/support/OfficeTestSupport.h"
#include "tests/integration/support/PrivateTemp.h"
#include "tests/integration/support/ProcessTable.h"
#include "tests/support/CaseName.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScopedTempDir.h"
#include "tests/support/SpaceMarker.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using pw::test::ReadText;

// Enough that the job is still converting when it is killed, however fast the office is.
constexpr int kItems = 100;

// The offices' folders anywhere under `folder`, appended to `found`.
void CollectOfficeFolders(const fs::path& folder, std::vector<fs::path>& found) {
    // The dying office removes files and folders while this looks: a folder that vanishes meanwhile is
    // skipped alone, so that its loss does not end the walk of its siblings.
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        std::error_code typeError;
        if (!entry->is_directory(typeError) || entry->is_symlink(typeError)) continue;
        if (entry->path().filename().string().starts_with("pw-office-"))
            found.push_back(entry->path());
        else
            CollectOfficeFolders(entry->path(), found);
    }
}

std::vector<fs::path> OfficeFoldersUnder(const fs::path& root) {
    std::vector<fs::path> found;
    CollectOfficeFolders(root, found);
    std::sort(found.begin(), found.end());
    return found;
}

// The socket files of an office's two pipes.
std::vector<fs::path> PipesOf(const fs::path& officeFolder) {
    const std::string prefix = "/tmp/OSL_PIPE_" + std::to_string(getuid()) + "_";
    return {prefix + officeFolder.filename().string(),
            prefix + pw::office::OfficeWorkFolder::SingleInstancePipeName(pw::files::FileUrl(officeFolder / "profile"))};
}

// The offices started on a profile under `root`, by their process ids.
std::vector<pid_t> OfficesUnder(const fs::path& root) {
    const std::string marker = "-env:UserInstallation=file://" + root.string() + "/";
    std::vector<pid_t> found;
    for (const pw::test::LiveProcess& process : pw::test::LiveProcesses())
        for (const std::string& argument : process.arguments)
            if (argument.starts_with(marker)) found.push_back(process.pid);
    return found;
}

struct KillCase {
    const char* name;
    int signal;
};

void PrintTo(const KillCase& c, std::ostream* os) { *os << c.name; }

class KilledRunTest : public testing::TestWithParam<KillCase> {
protected:
    void SetUp() override {
        for (const fs::path& folder : {tmp, profile, out}) fs::create_directories(folder);
    }
    std::vector<std::string> Environment() const {
        return {"TMPDIR=" + tmp.string(), "PARCHWISE_PROFILE=" + profile.string()};
    }

    pw::test::ScopedTempDir root;
    fs::path tmp = root.path() / "tmp";
    fs::path profile = root.path() / "profile";
    fs::path out = root.path() / "out";
};

TEST_P(KilledRunTest, TheOfficeEndsWithTheExecutableAndTheNextRunRemovesWhatWasLeft) {
    // A batch job of many items, so that it is killed in the middle, where the add-in leaves it.
    const fs::path privateTmp = pw::test::PrivateTempIn(tmp);
    std::string job = "<DocumentProcess>";
    for (int i = 1; i <= kItems; ++i) {
        const fs::path source = pw::test::CopySampleMail(privateTmp, std::to_string(41000 + i));
        job += "<ConvertFile><Format>17</Format><SourceFile>" + source.string() + "</SourceFile><DestinationFile>" +
               (out / std::to_string(i)).string() + "</DestinationFile><AttachmentTempFolder/></ConvertFile>";
    }
    const fs::path jobFile = privateTmp / "41000.xml";
    pw::test::WriteAll(jobFile, job + "</DocumentProcess>");
    const fs::path log = root.path() / "run.log";
    pw::test::ChildProcess executable(PW_QLXPARCHWISE, {pw::test::EncodeSpaces(jobFile), "0", "0", "0"}, Environment(),
                                      log);
    ASSERT_TRUE(pw::test::Eventually([&] { return fs::exists(out / "1.pdf") || executable.ExitCode(); }, 2min, 5ms));
    const std::vector<pid_t> offices = OfficesUnder(tmp);
    ASSERT_EQ(offices.size(), 1u) << ReadText(log);
    ASSERT_FALSE(executable.ExitCode()) << "the job ended before it could be killed";
    // Connected and converting: the office's pipes need their socket files no more, and have none.
    const std::vector<fs::path> running = OfficeFoldersUnder(tmp);
    ASSERT_EQ(running.size(), 1u);
    const std::vector<fs::path> pipes = PipesOf(running.front());
    for (const fs::path& pipe : pipes) EXPECT_FALSE(fs::exists(fs::symlink_status(pipe))) << pipe;

    kill(executable.pid(), GetParam().signal);
    EXPECT_EQ(executable.Wait(), 128 + GetParam().signal);
    EXPECT_TRUE(pw::test::Eventually([&] { return OfficesUnder(tmp).empty(); }, 10s, 5ms))
        << "the office outlived the executable";
    // The killed office leaves its folder for the next run, and no socket file in the system's folder.
    EXPECT_EQ(OfficeFoldersUnder(tmp), running);
    for (const fs::path& pipe : pipes) EXPECT_FALSE(fs::exists(fs::symlink_status(pipe))) << pipe;

    // The next run converts one item and leaves nothing of either run behind.
    ASSERT_TRUE(fs::exists(jobFile));
    const fs::path source = pw::test::CopySampleMail(privateTmp, "42000");
    const auto next = pw::test::RunTool(
        PW_QLXPARCHWISE, {pw::test::EncodeSpaces(source), pw::test::EncodeSpaces(out / "next"), "17", "0"}, Environment());
    ASSERT_EQ(next.exitCode, 0) << next.output;
    EXPECT_TRUE(fs::exists(out / "next.pdf"));
    EXPECT_TRUE(OfficeFoldersUnder(tmp).empty());
    const std::set<std::string> leftInTemp = pw::test::FilesIn(privateTmp);
    EXPECT_TRUE(leftInTemp.empty()) << *leftInTemp.begin();
    for (const fs::path& pipe : pipes) EXPECT_FALSE(fs::exists(fs::symlink_status(pipe))) << pipe;
}

INSTANTIATE_TEST_SUITE_P(Signals, KilledRunTest,
                         testing::Values(KillCase{"Term", SIGTERM}, KillCase{"Kill", SIGKILL}),
                         ::pw::test::CaseName());

}  // namespace
