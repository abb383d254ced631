// One job converting an Outlook mail into each of the eight formats through the real executable, its
// outputs compared with recorded ones: how the office is driven may change, what it writes may not.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "OutputFingerprint.h"
#include "platform/office/Word.h"
#include "tests/integration/support/OfficeTestSupport.h"
#include "tests/integration/support/Eventually.h"
#include "tests/integration/support/PrivateTemp.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/JobXml.h"
#include "tests/support/ScopedTempDir.h"
#include "tests/support/SpaceMarker.h"

namespace {

namespace fs = std::filesystem;
using pw::test::ReadText;

struct Entry {
    int format;
    const char* extension;
};

constexpr Entry kEntries[] = {{pw::word::wdFormatPDF, ".pdf"},
                              {pw::word::wdFormatXPS, ".xps"},
                              {pw::word::wdFormatDocument97, ".doc"},
                              {pw::word::wdFormatDocumentDefault, ".docx"},
                              {pw::word::wdFormatRTF, ".rtf"},
                              {pw::word::wdFormatOpenDocumentText, ".odt"},
                              {pw::word::wdFormatWebArchive, ".mht"},
                              {pw::word::wdFormatFilteredHTML, ".htm"}};

// Where the recorded fingerprints are; PW_RECORD_JOB_OUTPUTS=1 writes them anew from this build.
const fs::path kRecorded = fs::path(PW_TEST_DATA) / "job-outputs";

// The sample Outlook mail (windows-1252, a table and a picture wider than a page) as Outlook leaves
// an item: under a name of its own, its picture in the folder named after it.
fs::path PlaceOutlookMail(const fs::path& folder, const std::string& name) {
    std::string page = ReadText(fs::path(PW_SAMPLES) / "outlook.htm");
    const std::string from = "outlook_files/", to = name + "_files/";
    for (auto at = page.find(from); at != std::string::npos; at = page.find(from, at + to.size()))
        page.replace(at, from.size(), to);
    pw::test::WriteAll(folder / (name + ".htm"), page);
    fs::create_directories(folder / (name + "_files"));
    fs::copy_file(fs::path(PW_SAMPLES) / "outlook_files" / "image001.png", folder / (name + "_files") / "image001.png");
    return folder / (name + ".htm");
}

TEST(JobOutputsTest, AnOutlookMailInEachFormatComesOutAsRecorded) {
    pw::test::ScopedTempDir run;
    const fs::path tmp = run.path() / "tmp", out = run.path() / "out", profile = run.path() / "profile";
    for (const fs::path& folder : {tmp, out, profile}) fs::create_directories(folder);
    const fs::path privateTmp = pw::test::PrivateTempIn(tmp);

    std::vector<pw::test::JobEntry> job;
    for (const Entry& entry : kEntries) {
        const std::string format = std::to_string(entry.format);
        job.push_back({.source = PlaceOutlookMail(privateTmp, "4711" + format).string(),
                       .destination = (out / ("Quarterly review" + format)).string(),
                       .format = format});
    }
    const fs::path jobFile = privateTmp / "4711.xml";
    pw::test::WriteJob(jobFile, job);

    // A batch job: not forwarded, not merged, nothing appended.
    const fs::path log = run.path() / "run.log";
    pw::test::ChildProcess executable(PW_QLXPARCHWISE, {pw::test::EncodeSpaces(jobFile), "0", "0", "0"},
                                      {"TMPDIR=" + tmp.string(), "PARCHWISE_PROFILE=" + profile.string()}, log);
    std::optional<int> exitCode;
    if (!pw::test::Eventually([&] { return (exitCode = executable.ExitCode()).has_value(); }, std::chrono::minutes(5),
                              std::chrono::milliseconds(20))) {
        executable.Kill();
        FAIL() << "the run did not end:\n" << ReadText(log);
    }
    ASSERT_EQ(*exitCode, 0) << ReadText(log);

    const bool record = std::getenv("PW_RECORD_JOB_OUTPUTS") != nullptr;
    if (record) fs::create_directories(kRecorded);
    for (const Entry& entry : kEntries) {
        const fs::path output = out / ("Quarterly review" + std::to_string(entry.format) + entry.extension);
        ASSERT_TRUE(fs::exists(output)) << output << "\n" << ReadText(log);
        const std::string print = pw::test::OutputFingerprint(entry.format, output);
        const fs::path recorded = kRecorded / (std::string(entry.extension + 1) + ".txt");
        if (record)
            pw::test::WriteAll(recorded, print);
        else
            EXPECT_EQ(print, ReadText(recorded)) << output.filename();
    }
    if (record) GTEST_SKIP() << "recorded into " << kRecorded;
}

}  // namespace
