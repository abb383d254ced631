// A job whose office is killed between two items: the second item is converted by an office started anew.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "processing/JobProcessing.h"
#include "processing/NoticeDisplay.h"
#include "tests/integration/support/Eventually.h"
#include "tests/integration/support/OfficeTestSupport.h"
#include "tests/integration/support/PdfReadBack.h"
#include "tests/integration/support/ProcessTable.h"
#include "tests/support/ConverterBed.h"
#include "tests/support/JobXml.h"
#include "tests/support/ScopedTempDir.h"

namespace pw::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The progress notice is drawn before each item: drawn for the second, it kills the offices running
// on the folder and waits until they are gone, as if one had died after the first item.
class KillingNotice final : public NoticeDisplay {
public:
    explicit KillingNotice(fs::path officeFolder) : officeFolder_(std::move(officeFolder)) {}

    void Draw(const NoticeState& state) override {
        if (state.max != 2 || state.value != 1 || killed) return;
        for (pid_t pid : ProcessesMentioning(officeFolder_.string())) killed += kill(pid, SIGKILL) == 0 ? 1 : 0;
        EXPECT_TRUE(Eventually([&] { return ProcessesMentioning(officeFolder_.string()).empty(); }, 30s));
    }
    void Close() override {}

    int killed = 0;

private:
    fs::path officeFolder_;
};

class OfficeRestartTest : public ConverterBed {};

TEST_F(OfficeRestartTest, AnOfficeKilledBetweenTwoItemsOfAJobIsStartedAgainForTheSecond) {
    ScopedTempDir officeFolder;
    int wordsMade = 0;
    UseWord([&] {
        ++wordsMade;
        return office::MakeLibreOfficeWord(OptionsIn(officeFolder.path()));
    });
    auto notice = std::make_shared<KillingNotice>(officeFolder.path());
    run.noticeDisplay = notice;

    std::vector<JobEntry> entries;
    for (const char* name : {"First", "Second"})
        entries.push_back({CopySampleMail(temp.path(), std::string("item") + name).string(), out.file(name)});
    WriteJob(temp.path() / "54321.xml", entries);

    ProcessXML(run, temp.file("54321.xml"), {});

    EXPECT_GE(notice->killed, 1);
    EXPECT_TRUE(reports.empty()) << reports.front();
    for (const char* name : {"First", "Second"}) {
        const fs::path pdf = out.file(std::string(name) + ".pdf");
        ASSERT_TRUE(fs::exists(pdf)) << name;
        EXPECT_NE(PdfText(pdf).find("the chart for this quarter:"), std::string::npos) << name;
        EXPECT_EQ(PdfImageCount(pdf), 1) << name;
    }
    // The dead office's application was let go and another made, which started an office of its own.
    EXPECT_EQ(wordsMade, 2);
    run.objWordApp.reset();
    EXPECT_TRUE(ProcessesMentioning(officeFolder.path().string()).empty());
}

}  // namespace
}  // namespace pw::test
