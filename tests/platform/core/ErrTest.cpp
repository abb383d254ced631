#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/Err.h"
#include "platform/core/Event.h"
#include "platform/core/IgnoreErr.h"

namespace pw {
namespace {

Err CatchFrom(const std::function<void()>& thrower) {
    try {
        thrower();
    } catch (...) {
        return CaughtErr();
    }
    throw std::logic_error("nothing was thrown");
}

TEST(ErrTest, KeepsItsFieldsAndComposesWhat) {
    Err e(-2147220504, "Disk full", "FileSystem");
    EXPECT_EQ(e.number(), -2147220504);
    EXPECT_EQ(e.description(), "Disk full");
    EXPECT_EQ(e.source(), "FileSystem");
    EXPECT_STREQ(e.what(), "FileSystem: Disk full (-2147220504)");
}

TEST(ErrTest, CaughtErrTurnsAnyExceptionIntoAnErr) {
    EXPECT_EQ(CatchFrom([] { throw Err(53, "File not found", "x"); }).number(), 53);
    const Err fromStd = CatchFrom([] { throw std::runtime_error("boom"); });
    EXPECT_EQ(fromStd.number(), errnum::Unknown);
    EXPECT_EQ(fromStd.description(), "boom");
    EXPECT_EQ(CatchFrom([] { throw 42; }).description(), "Unknown error");
}

TEST(IgnoreErrTest, GivesTheValueOrNothing) {
    EXPECT_EQ(IgnoreErr("works", [] { return 7; }), 7);
    EXPECT_FALSE(IgnoreErr("fails", []() -> int { throw Err(5, "bad"); }).has_value());
    EXPECT_TRUE(IgnoreErr("void works", [] {}));
    EXPECT_FALSE(IgnoreErr("void fails", [] { throw std::runtime_error("x"); }));
}

TEST(EventTest, SubscribersRunInOrderAndDroppingTheSubscriptionUnhooks) {
    Event<int> event;
    std::vector<std::string> calls;
    auto first = event.subscribe([&](int v) { calls.push_back("first " + std::to_string(v)); });
    Subscription second = event.subscribe([&](int v) { calls.push_back("second " + std::to_string(v)); });
    event.raise(1);
    second.reset();
    event.raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1", "first 2"}));
    EXPECT_EQ(event.subscribers(), 1u);
}

TEST(EventTest, AHandlerMayUnsubscribeAnotherWhileRaising) {
    Event<> event;
    int laterCalls = 0;
    Subscription later;
    auto first = event.subscribe([&] { later.reset(); });
    later = event.subscribe([&] { ++laterCalls; });
    event.raise();
    EXPECT_EQ(laterCalls, 0);
}

TEST(EventTest, AHandlerSubscribedWhileRaisingHearsOnlyTheNextRaise) {
    Event<int> event;
    std::vector<int> heard;
    Subscription added;
    auto first = event.subscribe([&](int) {
        if (!added) added = event.subscribe([&](int w) { heard.push_back(w); });
    });
    event.raise(1);
    event.raise(2);
    EXPECT_EQ(heard, std::vector<int>{2});
}

TEST(EventTest, NewestFirstRunsTheSubscribersInTheOtherOrderAndSkipsTheUnsubscribed) {
    Event<> event;
    std::vector<std::string> calls;
    Subscription first, second, third;
    first = event.subscribe([&] { calls.push_back("first"); });
    second = event.subscribe([&] { calls.push_back("second"); });
    third = event.subscribe([&] {
        calls.push_back("third");
        second.reset();
    });
    event.raiseNewestFirst();
    EXPECT_EQ(calls, (std::vector<std::string>{"third", "first"}));
}

TEST(EventTest, ASubscriptionMayOutliveItsEvent) {
    Subscription s;
    {
        Event<> event;
        s = event.subscribe([] {});
    }
    s.reset();  // must not touch the destroyed event
    EXPECT_FALSE(s);
}

}  // namespace
}  // namespace pw
