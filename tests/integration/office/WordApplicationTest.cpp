#include <gtest/gtest.h>
#include <signal.h>

#include "platform/com/Activation.h"
#include "platform/office/WordErrors.h"
#include "tests/integration/support/Eventually.h"
#include "tests/integration/support/OfficeTestSupport.h"
#include "tests/integration/support/PdfReadBack.h"
#include "tests/integration/support/ProcessTable.h"
#include "tests/support/RaisedBy.h"
#include "tests/support/ScopedTempDir.h"

namespace pw::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Each test here starts offices of its own, on a temporary folder of its own.
class WordApplicationTest : public ::testing::Test {
protected:
    const fs::path& temp() const { return temp_.path(); }
    std::vector<pid_t> Offices() const { return ProcessesMentioning(temp().string()); }
    int FoldersIn(const fs::path& folder) const {
        int count = 0;
        for (const auto& entry : fs::directory_iterator(folder)) count += entry.is_directory() ? 1 : 0;
        return count;
    }
    void ExpectConverts(word::Application& word) {
        ScopedTempDir work;
        const fs::path target = work.path() / "out.pdf";
        ConvertAsWordDoes(word, CopySampleMail(work.path()), target, word::wdFormatPDF);
        EXPECT_EQ(PdfPageSize(target).width, 612);
    }

    ScopedTempDir temp_;
};

// A stop signal takes hold of a busy process's threads a moment after it is sent, each in turn.
bool Stopped(pid_t pid) {
    std::error_code error;
    for (const auto& thread : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        const std::string stat = ReadText(thread.path() / "stat");
        const auto close = stat.rfind(')');
        if (close == std::string::npos || stat.compare(close, 3, ") T") != 0) return false;
    }
    return !error;
}

TEST_F(WordApplicationTest, TheOfficeStartsOnFirstUseAndQuitEndsItAndRemovesItsProfile) {
    auto word = office::MakeLibreOfficeWord(OptionsIn(temp()));
    EXPECT_TRUE(Offices().empty());
    word->SetVisible(false);
    ASSERT_EQ(Offices().size(), 1u);
    EXPECT_EQ(FoldersIn(temp()), 1);

    word->Quit(word::wdDoNotSaveChanges);
    EXPECT_TRUE(Offices().empty());
    EXPECT_EQ(FoldersIn(temp()), 0);
    EXPECT_EQ(RaisedBy([&] { word->SetVisible(false); }).number(), word::wderr::Disconnected);
    EXPECT_EQ(RaisedBy([&] { word->Documents()->Open("x.htm"); }).number(), word::wderr::Disconnected);
}

TEST_F(WordApplicationTest, TheOfficeStartsOnAProfileItHasStartedOnBefore) {
    auto word = office::MakeLibreOfficeWord(OptionsIn(temp()));
    word->SetVisible(false);
    const std::set<std::string> profiles = OfficeProfilesUnder(temp());
    ASSERT_EQ(profiles.size(), 1u);
    const fs::path user = fs::path(profiles.begin()->substr(profiles.begin()->find("file://") + 7)) / "user";
    ASSERT_TRUE(fs::is_directory(user));
    // A first start tests the graphics for seconds before it answers, and asks once to be restarted.
    EXPECT_FALSE(fs::exists(user / "GraphicsRenderTests.log"));
    EXPECT_EQ(ReadText(user / "registrymodifications.xcu").find("OfficeRestartInProgress"), std::string::npos);
    ExpectConverts(*word);
}

TEST_F(WordApplicationTest, ReleasingAnApplicationWithoutQuitEndsItsOfficeToo) {
    auto word = office::MakeLibreOfficeWord(OptionsIn(temp()));
    word->SetVisible(false);
    ASSERT_EQ(Offices().size(), 1u);
    word.reset();
    EXPECT_TRUE(Offices().empty());
    EXPECT_EQ(FoldersIn(temp()), 0);
}

TEST_F(WordApplicationTest, AKilledOfficeIsNoticedAndANewApplicationWorks) {
    auto word = office::MakeLibreOfficeWord(OptionsIn(temp()));
    word->SetVisible(false);
    for (pid_t pid : Offices()) kill(pid, SIGKILL);
    // The reuse test fails, so the caller drops this instance and creates another.
    EXPECT_EQ(RaisedBy([&] { word->SetVisible(false); }).number(), word::wderr::Disconnected);
    EXPECT_EQ(RaisedBy([&] { word->Version(); }).number(), word::wderr::Disconnected);
    word = office::MakeLibreOfficeWord(OptionsIn(temp()));
    ExpectConverts(*word);
    word->Quit(word::wdDoNotSaveChanges);
}

TEST_F(WordApplicationTest, AnOfficeThatStopsAnsweringIsEndedAfterTheCallTimeLimit) {
    office::LibreOfficeOptions options = OptionsIn(temp());
    options.callTimeLimit = 2s;
    auto word = office::MakeLibreOfficeWord(options);
    word->SetVisible(false);
    const std::vector<pid_t> offices = Offices();
    ASSERT_EQ(offices.size(), 1u);
    kill(offices[0], SIGSTOP);
    ASSERT_TRUE(Eventually([&] { return Stopped(offices[0]); }, 10s, 5ms));
    EXPECT_EQ(RaisedBy([&] { word->Version(); }).number(), word::wderr::Disconnected);
    EXPECT_TRUE(Offices().empty());
    EXPECT_EQ(FoldersIn(temp()), 0);
    EXPECT_EQ(RaisedBy([&] { word->SetVisible(false); }).number(), word::wderr::Disconnected);
    word = office::MakeLibreOfficeWord(OptionsIn(temp()));
    ExpectConverts(*word);
}

TEST_F(WordApplicationTest, TwoApplicationsAtOnceRunTwoOfficesOnTheirOwnProfiles) {
    auto first = office::MakeLibreOfficeWord(OptionsIn(temp()));
    auto second = office::MakeLibreOfficeWord(OptionsIn(temp()));
    first->SetVisible(false);
    second->SetVisible(false);
    EXPECT_EQ(Offices().size(), 2u);
    EXPECT_EQ(FoldersIn(temp()), 2);
    ExpectConverts(*first);
    ExpectConverts(*second);
    first->Quit(word::wdDoNotSaveChanges);
    EXPECT_EQ(Offices().size(), 1u);
    ExpectConverts(*second);
}

TEST_F(WordApplicationTest, AnOfficeThatCannotStartGivesError429) {
    office::LibreOfficeOptions options = OptionsIn(temp());
    options.program = (temp() / "no-office").string();
    EXPECT_EQ(RaisedBy([&] { office::MakeLibreOfficeWord(options); }).number(), errnum::CannotCreateObject);

    // Without the library of the steps it runs inside the office, no Word document could be worked on.
    office::LibreOfficeOptions withoutSteps = OptionsIn(temp());
    withoutSteps.stepsLibrary = temp() / "no-steps.so";
    EXPECT_EQ(RaisedBy([&] { office::MakeLibreOfficeWord(withoutSteps); }).number(), errnum::CannotCreateObject);

    options.program = "/bin/false";
    auto word = office::MakeLibreOfficeWord(options);
    EXPECT_EQ(RaisedBy([&] { word->Version(); }).number(), errnum::CannotCreateObject);
    EXPECT_EQ(RaisedBy([&] { word->SetVisible(false); }).number(), errnum::CannotCreateObject);
    EXPECT_EQ(FoldersIn(temp()), 0);
}

TEST_F(WordApplicationTest, TheWordProgIdsCreateApplicationsWithoutStartingAnOffice) {
    com::Activation activation;
    office::RegisterLibreOfficeWord(activation, OptionsIn(temp()));
    for (const char* progId : {"Word.Application.14", "Word.Application.12", "Word.Application", "word.application"})
        EXPECT_TRUE(std::dynamic_pointer_cast<word::Application>(activation.CreateObject(progId))) << progId;
    EXPECT_TRUE(Offices().empty());
}

}  // namespace
}  // namespace pw::test
