// The processing executable on a real merge job: LibreOffice converts each entry, the merger merges.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/integration/support/OfficeTestSupport.h"
#include "tests/integration/support/Eventually.h"
#include "tests/integration/support/PdfReadBack.h"
#include "tests/integration/support/PrivateTemp.h"
#include "tests/integration/support/ProcessTable.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/JobXml.h"
#include "tests/support/ScopedTempDir.h"
#include "tests/support/SpaceMarker.h"

namespace {

namespace fs = std::filesystem;
using pw::test::ReadText;

constexpr int kItems = 20;

TEST(JobRunTest, TwentyItemsAreConvertedByOneOfficeAndMergedIntoOnePdfOfTwentyPages) {
    pw::test::ScopedTempDir run;
    const fs::path tmp = run.path() / "tmp";
    const fs::path out = run.path() / "Merged Output";
    fs::create_directories(tmp);
    fs::create_directories(out);
    // The items and the job lie where the add-in leaves them: in the run's private temporary folder.
    const fs::path privateTmp = pw::test::PrivateTempIn(tmp);
    fs::create_directories(run.path() / "profile");

    // Each item saved as Outlook saves it: a random name, its pictures in the folder named after it.
    std::vector<pw::test::JobEntry> job;
    std::vector<fs::path> sources;
    for (int i = 1; i <= kItems; ++i) {
        sources.push_back(pw::test::CopySampleMail(privateTmp, std::to_string(30000 + i)));
        job.push_back({sources.back().string(), (privateTmp / ("Documents_4711" + std::to_string(i))).string()});
    }
    const fs::path target = out / "All Mails";
    const fs::path jobFile = privateTmp / "54321.xml";
    pw::test::WriteJob(jobFile, job, target.string());

    const fs::path log = run.path() / "run.log";
    pw::test::ChildProcess executable(PW_QLXPARCHWISE, {pw::test::EncodeSpaces(jobFile), "0", "1", "0"},
                                      {"TMPDIR=" + tmp.string(), "PARCHWISE_PROFILE=" + (run.path() / "profile").string()},
                                      log);

    // Every office started on the run's temporary folder is seen while it lives.
    std::set<std::string> profiles;
    std::optional<int> exitCode;
    const bool ended = pw::test::Eventually(
        [&] {
            for (const auto& profile : pw::test::OfficeProfilesUnder(tmp)) profiles.insert(profile);
            return (exitCode = executable.ExitCode()).has_value();
        },
        std::chrono::minutes(5), std::chrono::milliseconds(5));
    if (!ended) {
        executable.Kill();
        FAIL() << "the run did not end:\n" << ReadText(log);
    }
    ASSERT_EQ(*exitCode, 0) << ReadText(log);
    EXPECT_EQ(profiles.size(), 1u) << ReadText(log);
    EXPECT_TRUE(pw::test::OfficeProfilesUnder(tmp).empty()) << "an office outlived the run";
    EXPECT_FALSE(fs::exists(jobFile));
    for (const auto& source : sources) EXPECT_FALSE(fs::exists(source)) << source;

    // The merger goes on alone after the run: wait until it has written the target and ended.
    const fs::path pdf = target.string() + ".pdf";
    const std::string mergerMark = pw::test::EncodeSpaces(pdf);
    pw::test::Eventually([&] { return fs::exists(pdf) && pw::test::ProcessesMentioning(mergerMark).empty(); },
                         std::chrono::minutes(2), std::chrono::milliseconds(50));
    ASSERT_TRUE(fs::exists(pdf)) << ReadText(log);
    EXPECT_EQ(pw::test::PdfPageCount(pdf), kItems);
    // The item documents the merger read from the temporary folder went with it.
    EXPECT_TRUE(fs::is_empty(privateTmp)) << *pw::test::FilesIn(privateTmp).begin();

    // Not at a terminal, the notice wrote one line per step.
    const std::string printed = ReadText(log);
    EXPECT_NE(printed.find("Please wait... (0 of 20)\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Please wait... (19 of 20)\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Merging all documents. Please wait... (98 of 100)\n"), std::string::npos) << printed;
}

}  // namespace
