#include "platform/forms/OptionGroup.h"

#include <gtest/gtest.h>

#include "platform/core/Err.h"
#include "platform/forms/FormsRuntime.h"
#include "tests/support/ManualClock.h"
#include "tests/support/RaisedBy.h"
#include "tests/support/ScriptedResponder.h"

namespace pw::forms {
namespace {

class ModeForm final : public Form {
public:
    explicit ModeForm(FormsRuntime& rt) : Form(rt, "frmModes") {
        for (int i = 0; i < 3; ++i) add(ArrayElement("optMode", i), ControlKind::OptionButton);
        modes().WireClicks();
    }
    OptionGroup modes() { return {*this, "optMode", 3}; }
};

class OptionGroupTest : public testing::Test {
protected:
    test::ScriptedResponder responder;
    test::ManualClock clock;
    FormsRuntime runtime{responder, clock, "Parchwise"};
    ModeForm form{runtime};
};

TEST_F(OptionGroupTest, ElementsAreNamedWithTheirIndex) {
    EXPECT_EQ(ArrayElement("optOrientation", 1), "optOrientation(1)");
    EXPECT_EQ(&form.modes()[2], &form.control("optMode(2)"));
}

TEST_F(OptionGroupTest, SelectingOneClearsTheOthers) {
    EXPECT_EQ(form.modes().Selected(), -1);
    form.modes().Select(0);
    form.modes().Select(2);
    EXPECT_EQ(form.modes().Selected(), 2);
    EXPECT_EQ(form.modes()[0].Value, 0);
    EXPECT_EQ(form.modes()[2].Value, 1);
}

TEST_F(OptionGroupTest, AClickSelectsTheButtonAndClearsTheOthers) {
    form.modes().Select(0);
    form.control("optMode(1)").Click();
    EXPECT_EQ(form.modes().Selected(), 1);
    EXPECT_EQ(form.modes()[0].Value, 0);
}

TEST_F(OptionGroupTest, AClickOnADisabledButtonChangesNothing) {
    form.modes().Select(0);
    form.modes()[1].Enabled = false;
    form.modes()[1].Click();
    EXPECT_EQ(form.modes().Selected(), 0);
}

TEST_F(OptionGroupTest, AnIndexOutsideTheArrayRaises340) {
    EXPECT_EQ(test::RaisedBy([&] { form.modes().Select(3); }).number(), 340);
    EXPECT_EQ(test::RaisedBy([&] { form.modes()[-1]; }).number(), 340);
}

}  // namespace
}  // namespace pw::forms
