#include "processing/MergerWatch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <vector>

#include "tests/support/CaseName.h"
#include "tests/support/ProcessingRunBed.h"
#include "tests/support/RaisedBy.h"

namespace pw {
namespace {

using Activity = launcher::ProgramActivity;
using Call = test::FakeLauncher::Call;

// What the looks at a merger find, one a look (the last repeats), and after how many looks it ends.
struct WatchCase {
    const char* name;
    std::vector<Activity> looks;
    int endsAfter;     // looks; 0 for never
    int stoppedAfter;  // looks; 0 for never
};

void PrintTo(const WatchCase& c, std::ostream* os) { *os << c.name; }

// Each look waits a second; four looks that find nothing done stop the merger.
class MergerWatchTest : public testing::TestWithParam<WatchCase>, protected test::ProcessingRunBed {
protected:
    MergerWatchTest() {
        run.mergerLookEvery = std::chrono::seconds(1);
        run.mergerStallLimit = std::chrono::seconds(4);
    }
};

TEST_P(MergerWatchTest, WaitsWhileTheMergerWorksAndStopsItOnceItHasDoneNothingForTheLimit) {
    const WatchCase& c = GetParam();
    launcher->hung_ = {4242};
    int looks = 0;
    launcher->onWait = [&](int) {
        if (launcher->hung_.contains(4242) && ++looks == c.endsAfter) launcher->hung_.clear();
    };
    launcher->activity = [&](int) -> std::optional<Activity> {
        return c.looks.at(std::min<std::size_t>(static_cast<std::size_t>(looks), c.looks.size()) - 1);
    };

    const auto end = WaitWhileItWorks(run, 4242);

    std::vector<Call> expected(static_cast<std::size_t>(c.stoppedAfter ? c.stoppedAfter : c.endsAfter),
                               Call{"Wait", "4242", {"1000"}});
    if (c.stoppedAfter) {
        expected.push_back({"Stop", "4242", {}});
        expected.push_back({"Wait", "4242", {"4000"}});
        EXPECT_EQ(end, std::nullopt);
    } else {
        EXPECT_EQ(end, launcher::ProgramEnd{});
    }
    EXPECT_EQ(launcher->calls_, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Mergers, MergerWatchTest,
    testing::Values(
        // Working for three to five times the limit, in each of the ways a merger works.
        WatchCase{"UsesAProcessor", {{1, 0, false}, {2, 0, false}, {3, 0, false}, {4, 0, false}, {5, 0, false},
                                     {6, 0, false}, {7, 0, false}, {8, 0, false}, {9, 0, false}, {10, 0, false},
                                     {11, 0, false}, {12, 0, false}, {13, 0, false}, {14, 0, false}, {15, 0, false},
                                     {16, 0, false}, {17, 0, false}, {18, 0, false}, {19, 0, false}, {20, 0, false}},
                  21, 0},
        WatchCase{"WritesItsOutput", {{5, 100, false}, {5, 200, false}, {5, 300, false}, {5, 400, false},
                                      {5, 500, false}, {5, 600, false}, {5, 700, false}, {5, 800, false},
                                      {5, 900, false}, {5, 1000, false}, {5, 1100, false}, {5, 1200, false}},
                  13, 0},
        WatchCase{"WaitsForTheDisk", {{5, 100, true}}, 20, 0},
        // Three idle looks between bursts stay under the limit.
        WatchCase{"WorksInBursts", {{1, 0, false}, {1, 0, false}, {1, 0, false}, {1, 0, false}, {2, 0, false},
                                    {2, 0, false}, {2, 0, false}, {2, 0, false}, {3, 0, false}, {3, 0, false},
                                    {3, 0, false}, {3, 0, false}, {4, 0, false}},
                  13, 0},
        // The first look sets what the next ones compare with.
        WatchCase{"DoesNothing", {{5, 100, false}}, 0, 5},
        WatchCase{"StopsWorking", {{1, 0, false}, {2, 0, false}, {3, 0, false}}, 0, 7},
        WatchCase{"EndsBeforeTheLimit", {{5, 100, false}}, 3, 0}),
    ::pw::test::CaseName());

TEST(MergerWatchWithoutLauncherTest, RaisesObjectNotSet) {
    test::ProcessingRunBed bed;
    bed.run.startedPrograms.reset();
    EXPECT_EQ(test::RaisedBy([&] { WaitWhileItWorks(bed.run, 4242); }).number(), errnum::ObjectNotSet);
}

}  // namespace
}  // namespace pw
