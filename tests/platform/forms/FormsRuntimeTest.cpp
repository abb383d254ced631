#include <gtest/gtest.h>

#include "platform/forms/Form.h"
#include "platform/forms/FormsRuntime.h"
#include "tests/support/CaseName.h"
#include "tests/support/ManualClock.h"
#include "tests/support/ScriptedResponder.h"

namespace pw::forms {
namespace {

using R = MsgBoxResult;

struct DefaultCase {
    const char* name;
    int style;
    R expected;
};

void PrintTo(const DefaultCase& c, std::ostream* os) { *os << "style=" << c.style << " expected=" << static_cast<int>(c.expected); }

class DefaultAnswerTest : public testing::TestWithParam<DefaultCase> {};

TEST_P(DefaultAnswerTest, TheDefaultButtonAnswers) {
    EXPECT_EQ(MessageBoxRequest({"x", GetParam().style, "t"}).defaultAnswer(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Styles, DefaultAnswerTest,
                         testing::Values(DefaultCase{"OkOnly", vbOKOnly, R::OK}, DefaultCase{"CriticalOkOnly", vbOKOnly | vbCritical, R::OK},
                                         DefaultCase{"YesNo", vbYesNo | vbQuestion, R::Yes},
                                         DefaultCase{"YesNoSecondDefault", vbYesNo | vbDefaultButton2, R::No},
                                         DefaultCase{"YesNoCancelThirdDefault", vbYesNoCancel | vbDefaultButton3, R::Cancel},
                                         DefaultCase{"OkCancelSecondDefault", vbOKCancel | vbDefaultButton2, R::Cancel},
                                         DefaultCase{"RetryCancel", vbRetryCancel, R::Retry},
                                         DefaultCase{"AbortRetryIgnoreThirdDefault", vbAbortRetryIgnore | vbDefaultButton3, R::Ignore}),
                         ::pw::test::CaseName());

class SampleForm final : public Form {
public:
    explicit SampleForm(FormsRuntime& rt) : Form(rt, "frmSample") {
        add("cmdOK", ControlKind::Button).OnClick = [this] { ++clicks; Unload(); };
        add("chkOption", ControlKind::CheckBox);
        addTimer("tmrTick").OnTimer = [this] { ++ticks; };
    }
    int loads = 0, unloads = 0, clicks = 0, ticks = 0;
    bool refuseClose = false;

private:
    void Form_Load() override { ++loads; Caption = "Sample"; }
    void Form_Unload() override { ++unloads; }
    void Form_QueryUnload(bool& cancel, UnloadMode) override { cancel = refuseClose; }
};

class FormsRuntimeTest : public testing::Test {
protected:
    test::ScriptedResponder responder;
    test::ManualClock clock;
    FormsRuntime runtime{responder, clock, "Parchwise"};
};

TEST_F(FormsRuntimeTest, MessageBoxWithoutTitleShowsTheShortTitle) {
    responder.answer(R::No);
    EXPECT_EQ(runtime.MsgBox("Sure?", vbYesNo), R::No);
    EXPECT_EQ(runtime.MsgBox("Done", vbInformation, "Own title"), R::OK);
    ASSERT_EQ(responder.boxes.size(), 2u);
    EXPECT_EQ(responder.boxes[0].title, "Parchwise");
    EXPECT_EQ(responder.boxes[1].title, "Own title");
    EXPECT_EQ(responder.boxes[1].icon(), vbInformation);
}

TEST_F(FormsRuntimeTest, ModalShowLoadsOnceAndEndsWhenTheScriptClicks) {
    SampleForm form(runtime);
    responder.click("cmdOK");
    form.Show(ShowMode::Modal);
    EXPECT_EQ(form.loads, 1);
    EXPECT_EQ(form.clicks, 1);
    EXPECT_EQ(form.unloads, 1);
    EXPECT_FALSE(form.Loaded());
    EXPECT_EQ(responder.formsShown, std::vector<std::string>{"frmSample"});
}

TEST_F(FormsRuntimeTest, AnUnscriptedModalFormIsClosedThroughItsCloseBox) {
    SampleForm form(runtime);
    form.Show(ShowMode::Modal);
    EXPECT_EQ(form.unloads, 1);
    EXPECT_EQ(form.clicks, 0);
}

TEST_F(FormsRuntimeTest, AFormMayRefuseTheCloseBox) {
    SampleForm form(runtime);
    form.refuseClose = true;
    form.Load();
    form.PressCloseBox();
    EXPECT_TRUE(form.Loaded());
    EXPECT_EQ(runtime.loadedForms().size(), 1u);
}

TEST_F(FormsRuntimeTest, ClicksReachOnlyVisibleEnabledControls) {
    SampleForm form(runtime);
    form.Load();
    form.control("cmdOK").Enabled = false;
    form.control("cmdOK").Click();
    EXPECT_EQ(form.clicks, 0);
    form.control("chkOption").Click();
    EXPECT_EQ(form.control("chkOption").Value, 1);
}

TEST_F(FormsRuntimeTest, TimersFireOnTheRuntimeClockWhileTheFormIsLoaded) {
    SampleForm form(runtime);
    form.Load();
    auto& timer = form.timer("tmrTick");
    EXPECT_FALSE(form.TimersEnabled());
    timer.SetInterval(100);
    timer.SetEnabled(true);
    EXPECT_TRUE(form.TimersEnabled());
    runtime.DoEvents();  // arms the timer
    clock.advance(99);
    runtime.DoEvents();
    EXPECT_EQ(form.ticks, 0);
    clock.advance(1);
    runtime.DoEvents();
    EXPECT_EQ(form.ticks, 1);
    form.Unload();
    clock.advance(500);
    runtime.DoEvents();
    EXPECT_EQ(form.ticks, 1);
    EXPECT_FALSE(timer.Enabled());
    EXPECT_FALSE(form.TimersEnabled());
}

TEST_F(FormsRuntimeTest, EachTurnRunsTheTimersThenTheMessageSourcesUntilTheyUnhook) {
    SampleForm form(runtime);
    form.Load();
    form.timer("tmrTick").SetInterval(10);
    form.timer("tmrTick").SetEnabled(true);
    runtime.DoEvents();  // arms the timer
    clock.advance(10);
    std::vector<int> ticksSeen;
    auto source = runtime.AddMessageSource([&] { ticksSeen.push_back(form.ticks); });
    runtime.DoEvents();
    EXPECT_EQ(ticksSeen, std::vector<int>{1});
    source.reset();
    runtime.DoEvents();
    EXPECT_EQ(ticksSeen, std::vector<int>{1});
}

TEST_F(FormsRuntimeTest, UnloadAllUnloadsEveryLoadedForm) {
    SampleForm a(runtime), b(runtime);
    a.Load();
    b.Load();
    EXPECT_TRUE(runtime.UnloadAll());
    EXPECT_EQ(a.unloads + b.unloads, 2);
    EXPECT_TRUE(runtime.loadedForms().empty());
}

TEST_F(FormsRuntimeTest, UnloadAllStopsAtAFormThatRefuses) {
    SampleForm refusing(runtime), newer(runtime);
    refusing.refuseClose = true;
    refusing.Load();
    newer.Load();
    EXPECT_FALSE(runtime.UnloadAll());
    EXPECT_EQ(newer.unloads, 1);
    EXPECT_TRUE(refusing.Loaded());
}

// A frame inside a picture box, and a box inside the frame: what shows depends on every level.
class NestedForm final : public Form {
public:
    explicit NestedForm(FormsRuntime& rt) : Form(rt, "frmNested") {
        add("picOuter", ControlKind::PictureBox);
        add("fraInner", ControlKind::Frame, "picOuter");
        add("txtName", ControlKind::TextBox, "fraInner");
        add("cmdOK", ControlKind::Button);
    }
};

TEST_F(FormsRuntimeTest, AControlShowsOnlyWhileItAndEveryContainerItLiesInAreVisible) {
    NestedForm form(runtime);
    EXPECT_TRUE(form.Shows(form.control("txtName")));
    form.control("picOuter").Visible = false;
    EXPECT_FALSE(form.Shows(form.control("txtName")));
    EXPECT_FALSE(form.Shows(form.control("fraInner")));
    EXPECT_TRUE(form.Shows(form.control("cmdOK")));
    form.control("picOuter").Visible = true;
    form.control("fraInner").Visible = false;
    EXPECT_FALSE(form.Shows(form.control("txtName")));
    EXPECT_TRUE(form.Shows(form.control("picOuter")));
    form.control("fraInner").Visible = true;
    form.control("txtName").Visible = false;
    EXPECT_FALSE(form.Shows(form.control("txtName")));
    // Containers named in a circle end the walk instead of looping.
    form.control("txtName").Visible = true;
    form.control("picOuter").Container = "txtName";
    EXPECT_FALSE(form.Shows(form.control("txtName")));
}

}  // namespace
}  // namespace pw::forms
