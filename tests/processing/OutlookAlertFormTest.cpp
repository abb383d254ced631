#include <gtest/gtest.h>

#include "processing/OutlookAlertForm.h"
#include "processing/ProcessingResponder.h"
#include "tests/support/ProcessingRunBed.h"
#include "tests/support/CaseName.h"

namespace pw {
namespace {

struct ScreenCase {
    const char* name;
    int widthPixels, heightPixels;
    int left, top;  // where the notice starts, in twips
};

void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << "screen=" << c.widthPixels << "x" << c.heightPixels << " left=" << c.left << " top=" << c.top;
}

class OutlookAlertGeometryTest : public testing::TestWithParam<ScreenCase> {};

TEST_P(OutlookAlertGeometryTest, StartsAtTheBottomRightOfTheInjectedScreen) {
    const ScreenCase& c = GetParam();
    test::ProcessingRunBed bed(forms::ScreenSize{c.widthPixels * 15, c.heightPixels * 15});
    bed.MakeDefaultSettings();
    OutlookAlertForm notice(bed.run);
    notice.Load();
    EXPECT_EQ(notice.Width, 4935);
    EXPECT_EQ(notice.Height, 1110);
    EXPECT_EQ(notice.Left, c.left);
    EXPECT_EQ(notice.Top, c.top);
    EXPECT_TRUE(notice.timer("TmrMove").Enabled());
    EXPECT_FALSE(notice.timer("timerWaitForSheafBinder").Enabled());
}

INSTANTIATE_TEST_SUITE_P(Screens, OutlookAlertGeometryTest,
                         testing::Values(ScreenCase{"FullHd", 1920, 1080, 28800 - 4935 - 100, 16200 - 1600},
                                         ScreenCase{"Xga", 1024, 768, 15360 - 4935 - 100, 11520 - 1600},
                                         ScreenCase{"ShorterThanTheNotice", 800, 100, 12000 - 4935 - 100, 1500 - 1600}),
                         ::pw::test::CaseName());

class OutlookAlertFormTest : public testing::Test, protected test::ProcessingRunBed {
protected:
    OutlookAlertFormTest() { MakeDefaultSettings(); }

    // One turn of the message loop a millisecond later, after the first turn armed the timers.
    void Tick() {
        clock.advance(1);
        forms.DoEvents();
    }
};

TEST_F(OutlookAlertFormTest, TheDesignedPictureRestsAtOnceAndTurnsTopmostInPlace) {
    OutlookAlertForm notice(run);
    notice.Show();
    forms.DoEvents();  // arms the move timer
    EXPECT_FALSE(notice.Placement());
    Tick();

    EXPECT_FALSE(notice.timer("TmrMove").Enabled());
    EXPECT_EQ(notice.Top, 16200 - 1600);
    // 490 twips above the bottom edge and 100 from the right one.
    EXPECT_EQ(16200 - (notice.Top + notice.Height), 490);
    EXPECT_EQ(28800 - (notice.Left + notice.Width), 100);
    ASSERT_TRUE(notice.Placement());
    EXPECT_TRUE(notice.Placement()->topmost);
    EXPECT_EQ(notice.Placement()->x, 1584);  // 23765 twips
    EXPECT_EQ(notice.Placement()->y, 973);   // 14600 twips
    EXPECT_EQ(notice.Placement()->cx, 329);
    EXPECT_EQ(notice.Placement()->cy, 74);
}

TEST_F(OutlookAlertFormTest, ATallerPictureClimbsFromBelowAndStopsWithItsBottomOnTheScreen) {
    OutlookAlertForm notice(run);
    notice.control("ImgMsnBG").Height = 2000;
    notice.Show();
    forms.DoEvents();
    const int start = notice.Top;
    EXPECT_GT(start + notice.Height, 16200);  // partly below the screen

    int ticks = 0;
    while (notice.timer("TmrMove").Enabled() && ticks < 100) {
        Tick();
        ++ticks;
        if (notice.timer("TmrMove").Enabled()) {
            EXPECT_EQ(notice.Top, start - 50 * ticks);
            EXPECT_FALSE(notice.Placement());
        }
    }
    // 14600 to 14200 in steps of 50, then one tick that finds it resting.
    EXPECT_EQ(ticks, 9);
    EXPECT_EQ(notice.Top, 16200 - 2000);
    ASSERT_TRUE(notice.Placement());
    EXPECT_TRUE(notice.Placement()->topmost);
    Tick();
    EXPECT_EQ(notice.Top, 16200 - 2000);
}

TEST_F(OutlookAlertFormTest, CancelSetsTheRunFlagAndHidesTheNotice) {
    OutlookAlertForm notice(run);
    notice.Show();
    notice.control("lblMessage").Caption = "Working";
    notice.Refresh();

    notice.control("cmdCancel").Click();

    EXPECT_TRUE(run.gblnCancel);
    EXPECT_FALSE(notice.Visible());
    EXPECT_TRUE(notice.Loaded());
    EXPECT_EQ(display->closes, 1);
}

TEST_F(OutlookAlertFormTest, TheMergeWaitEndsAfterFiveSecondsOnItsOwn) {
    OutlookAlertForm notice(run);
    notice.Load();
    notice.timer("timerWaitForSheafBinder").SetEnabled(true);
    bool loadedAt4999 = false, loadedAt5000 = true;
    responder.onForm([&](forms::Form&) {
        forms.DoEvents();  // arms the timers
        clock.advance(4999);
        forms.DoEvents();
        loadedAt4999 = notice.Loaded();
        clock.advance(1);
        forms.DoEvents();
        loadedAt5000 = notice.Loaded();
    });

    notice.Show(forms::ShowMode::Modal);

    EXPECT_TRUE(loadedAt4999);
    EXPECT_FALSE(loadedAt5000);
    EXPECT_FALSE(notice.timer("timerWaitForSheafBinder").Enabled());
    EXPECT_FALSE(run.gblnCancel);
}

TEST_F(OutlookAlertFormTest, CancelEndsTheMergeWaitAtOnce) {
    OutlookAlertForm notice(run);
    notice.Load();
    notice.timer("timerWaitForSheafBinder").SetEnabled(true);
    responder.click("cmdCancel");

    notice.Show(forms::ShowMode::Modal);

    EXPECT_EQ(clock.NowMs(), 0);
    EXPECT_TRUE(run.gblnCancel);
    EXPECT_FALSE(notice.Visible());
}

TEST_F(OutlookAlertFormTest, AtATerminalTheMergeWaitRunsOnTheClockUntilTheNoticeClosesItself) {
    ProcessingResponder terminal([this] { clock.advance(10); });
    forms.setResponder(terminal);
    OutlookAlertForm notice(run);
    notice.Load();
    notice.timer("timerWaitForSheafBinder").SetEnabled(true);

    notice.Show(forms::ShowMode::Modal);

    EXPECT_FALSE(notice.Loaded());
    EXPECT_GE(clock.NowMs(), 5000);
    EXPECT_LE(clock.NowMs(), 5020);
}

TEST_F(OutlookAlertFormTest, AtATerminalAFormWithoutRunningTimersIsClosedAtOnce) {
    ProcessingResponder terminal([this] { clock.advance(10); });
    forms.setResponder(terminal);
    OutlookAlertForm notice(run);
    notice.Load();
    notice.timer("TmrMove").SetEnabled(false);

    notice.Show(forms::ShowMode::Modal);

    EXPECT_FALSE(notice.Loaded());
    EXPECT_EQ(clock.NowMs(), 0);
}

TEST_F(OutlookAlertFormTest, PaintsItsMessageAndBarAndClosesItsLineWhenUnloaded) {
    OutlookAlertForm notice(run);
    notice.Refresh();  // not loaded: nothing to paint
    EXPECT_TRUE(display->drawn.empty());
    notice.Load();
    auto& bar = notice.control("pb");
    bar.Min = 0;
    bar.Max = 3;
    bar.Value = 2;
    notice.control("lblMessage").Caption = "Converting";
    notice.Refresh();
    bar.Visible = false;
    notice.Refresh();

    ASSERT_EQ(display->drawn.size(), 2u);
    EXPECT_EQ(display->drawn[0].message, "Converting");
    EXPECT_TRUE(display->drawn[0].showsProgress);
    EXPECT_EQ(display->drawn[0].value, 2);
    EXPECT_EQ(display->drawn[0].max, 3);
    EXPECT_FALSE(display->drawn[1].showsProgress);
    const int closes = display->closes;
    notice.Unload();
    EXPECT_EQ(display->closes, closes + 1);
}

}  // namespace
}  // namespace pw
