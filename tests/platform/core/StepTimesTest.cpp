#include "platform/core/StepTimes.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedTempDir.h"

namespace pw {
namespace {

using namespace std::chrono_literals;

TEST(StepTimesTest, NothingIsNotedWithoutTheVariable) {
    test::ScopedEnv restored(StepTimes::kVariable, "");
    EXPECT_EQ(StepTimes::FromEnvironment(), nullptr);
    ::unsetenv(StepTimes::kVariable);
    EXPECT_EQ(StepTimes::FromEnvironment(), nullptr);
}

TEST(StepTimesTest, NotesOneLinePerStepAfterWhatTheFileHeld) {
    test::ScopedTempDir dir;
    const std::string file = dir.file("times.log");
    test::WriteAll(file, "earlier\t1\t2\n");
    {
        test::ScopedEnv set(StepTimes::kVariable, file.c_str());
        const auto times = StepTimes::FromEnvironment();
        ASSERT_NE(times, nullptr);
        const std::chrono::steady_clock::time_point begin{1500us};
        times->Note("office\tSaveAs\n", begin, begin + 2500us);
        { StepTimes::Span span(times.get(), "office ", "Close"); }
    }
    const std::string text = test::ReadAll(file);
    EXPECT_EQ(text.rfind("earlier\t1\t2\noffice SaveAs \t1500\t4000\noffice Close\t", 0), 0u) << text;
    EXPECT_EQ(text.back(), '\n');
}

TEST(StepTimesTest, AFileThatCannotBeOpenedGivesNone) {
    test::ScopedTempDir dir;
    EXPECT_EQ(StepTimes::AppendingTo(dir.file("missing/times.log")), nullptr);
}

}  // namespace
}  // namespace pw
