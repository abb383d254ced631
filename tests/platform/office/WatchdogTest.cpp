#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "platform/office/Watchdog.h"

namespace pw::office {
namespace {

using namespace std::chrono_literals;

class WatchdogTest : public ::testing::Test {
protected:
    bool WaitForFirings(int count) {
        std::unique_lock lock(mutex_);
        return fired_.wait_for(lock, 10s, [&] { return firings_ >= count; });
    }

    std::mutex mutex_;
    std::condition_variable fired_;
    int firings_ = 0;
    Watchdog watchdog_{[this] {
        std::lock_guard lock(mutex_);
        ++firings_;
        fired_.notify_all();
    }};
};

TEST_F(WatchdogTest, ACallPastItsLimitSetsOffTheAction) {
    Watchdog::Guard guard(watchdog_, 20ms);
    ASSERT_TRUE(WaitForFirings(1));
    EXPECT_TRUE(guard.Expired());
}

TEST_F(WatchdogTest, ACallEndedInTimeSetsOffNothing) {
    { Watchdog::Guard guard(watchdog_, 500ms); }
    std::this_thread::sleep_for(1s);
    std::lock_guard lock(mutex_);
    EXPECT_EQ(firings_, 0);
}

TEST_F(WatchdogTest, EachArmingFiresAtMostOnce) {
    {
        Watchdog::Guard guard(watchdog_, 10ms);
        ASSERT_TRUE(WaitForFirings(1));
    }
    Watchdog::Guard next(watchdog_, 10ms);
    EXPECT_FALSE(next.Expired());
    ASSERT_TRUE(WaitForFirings(2));
    EXPECT_TRUE(next.Expired());
    std::this_thread::sleep_for(50ms);
    std::lock_guard lock(mutex_);
    EXPECT_EQ(firings_, 2);
}

// The watchdog sleeps towards the deadline it knows; a later arming must neither wait for that one
// nor be cut short by it.
TEST_F(WatchdogTest, AShorterLimitAfterALongerOneFiresOnItsOwnTime) {
    { Watchdog::Guard guard(watchdog_, 60s); }
    Watchdog::Guard next(watchdog_, 20ms);
    ASSERT_TRUE(WaitForFirings(1));
    EXPECT_TRUE(next.Expired());
}

TEST_F(WatchdogTest, ALongerLimitAfterAShorterOneIsNotCutShort) {
    { Watchdog::Guard guard(watchdog_, 50ms); }
    Watchdog::Guard next(watchdog_, 600ms);
    std::this_thread::sleep_for(300ms);
    {
        std::lock_guard lock(mutex_);
        EXPECT_EQ(firings_, 0);
    }
    EXPECT_FALSE(next.Expired());
    ASSERT_TRUE(WaitForFirings(1));
    EXPECT_TRUE(next.Expired());
}

}  // namespace
}  // namespace pw::office
