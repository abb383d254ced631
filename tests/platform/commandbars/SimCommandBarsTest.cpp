#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/commandbars/SimCommandBars.h"
#include "platform/core/Err.h"

namespace pw::commandbars {
namespace {

// An explorer's bars as Office keeps them: Office's own first, then what an add-in builds.
class SimCommandBarsTest : public testing::Test {
protected:
    SimCommandBarsTest() {
        bar = bars->Add("Parchwise", msoBarTop, false, true);
        popup = std::dynamic_pointer_cast<CommandBarPopup>(bar->Controls()->Add(msoControlPopup, 1, true));
        popup->SetCaption("Export...");
        row = std::dynamic_pointer_cast<CommandBarButton>(popup->Controls()->Add(msoControlButton, 1, true));
        row->SetCaption("As Rich Text (*.rtf)");
    }

    std::shared_ptr<CommandBars> bars = MakeSimCommandBars();
    std::shared_ptr<CommandBar> bar;
    std::shared_ptr<CommandBarPopup> popup;
    std::shared_ptr<CommandBarButton> row;
};

TEST_F(SimCommandBarsTest, ANewBarFollowsOfficesOwnOnTheNextRowOfItsSide) {
    ASSERT_EQ(bars->Count(), 3);
    EXPECT_EQ(bars->Item(1)->Name(), "Menu Bar");
    EXPECT_EQ(bars->Item(2)->Name(), "Standard");
    EXPECT_EQ(bars->Item(3), bar);
    EXPECT_EQ(bar->Position(), msoBarTop);
    EXPECT_EQ(bar->RowIndex(), 3);
    EXPECT_FALSE(bar->Visible());
    EXPECT_EQ(bars->Add("Other", msoBarTop, false, true)->RowIndex(), 4);
    EXPECT_EQ(bars->Add("Side", msoBarLeft, false, true)->RowIndex(), 1);
}

TEST_F(SimCommandBarsTest, AClickRaisesTheButtonsEventWithTheCancelFlagTheHandlersLeave) {
    std::vector<std::string> heard;
    auto first = row->Events().Click.subscribe([&](const std::shared_ptr<CommandBarButton>& clicked, bool& cancel) {
        heard.push_back(clicked->Caption() + (cancel ? " cancelled" : ""));
        cancel = true;
    });
    auto second = row->Events().Click.subscribe(
        [&](const std::shared_ptr<CommandBarButton>&, bool& cancel) { heard.push_back(cancel ? "cancelled" : "not"); });
    EXPECT_TRUE(ClickButton(row));
    EXPECT_EQ(heard, (std::vector<std::string>{"As Rich Text (*.rtf)", "cancelled"}));
}

TEST_F(SimCommandBarsTest, AHiddenOrGreyedButtonCannotBeClicked) {
    int clicks = 0;
    auto counting = row->Events().Click.subscribe([&](const auto&, bool&) { ++clicks; });
    row->SetVisible(false);
    EXPECT_THROW(ClickButton(row), Err);
    row->SetVisible(true);
    row->SetEnabled(false);
    EXPECT_THROW(ClickButton(row), Err);
    EXPECT_EQ(clicks, 0);
}

// Every member of a deleted control, and of the controls of a deleted popup or bar, fails as Office's do.
TEST_F(SimCommandBarsTest, WhatWasDeletedFailsInEveryMember) {
    const std::vector<std::pair<const char*, std::function<void(CommandBarButton&)>>> members = {
        {"Caption", [](CommandBarButton& b) { (void)b.Caption(); }},
        {"SetVisible", [](CommandBarButton& b) { b.SetVisible(true); }},
        {"FaceId", [](CommandBarButton& b) { b.SetFaceId(1); }},
        {"Style", [](CommandBarButton& b) { (void)b.Style(); }},
        {"BuiltInFace", [](CommandBarButton& b) { b.SetBuiltInFace(true); }},
        {"Delete", [](CommandBarButton& b) { b.Delete(); }},
    };
    bar->Delete();
    for (const auto& [name, member] : members) {
        try {
            member(*row);
            ADD_FAILURE() << name << " worked on a deleted button";
        } catch (const Err& err) {
            EXPECT_EQ(err.number(), errnum::Unknown) << name;
            EXPECT_NE(err.description().find("failed"), std::string::npos) << name;
        }
    }
    EXPECT_THROW(popup->Controls(), Err);
    EXPECT_THROW(bar->Controls(), Err);
    EXPECT_THROW(bar->Delete(), Err);
    EXPECT_THROW(ClickButton(row), Err);
    EXPECT_EQ(bars->Count(), 2);
}

TEST_F(SimCommandBarsTest, ADeletedControlLeavesItsBarAndTakesItsRowsWithIt) {
    auto title = bar->Controls()->Add(msoControlButton, 1, true);
    popup->Delete();
    ASSERT_EQ(bar->Controls()->Count(), 1);
    EXPECT_EQ(bar->Controls()->Item(1), title);
    EXPECT_THROW((void)row->Caption(), Err);
    EXPECT_THROW(popup->Delete(), Err);
}

TEST_F(SimCommandBarsTest, OfficeRefusesPositionsItDoesNotKnow) {
    EXPECT_THROW(bar->SetPosition(7), Err);
    EXPECT_THROW(bar->SetRowIndex(-2), Err);
    bar->SetPosition(msoBarFloating);
    EXPECT_EQ(bar->Position(), msoBarFloating);
}

TEST_F(SimCommandBarsTest, AControlIsFoundByItsCaptionsPopupAfterPopup) {
    EXPECT_EQ(FindControl(bar, "Export.../As Rich Text (*.rtf)"), row);
    EXPECT_EQ(FindControl(bar, " Export... "), popup);
    EXPECT_EQ(FindControl(bar, "Export.../As Word document (*.doc)"), nullptr);
    EXPECT_EQ(FindControl(bar, "As Rich Text (*.rtf)"), nullptr);
    EXPECT_EQ(FindControl(bar, "Export.../As Rich Text (*.rtf)/More"), nullptr);
}

TEST_F(SimCommandBarsTest, AnAddAskedToFailRaisesOnceAfterTheAddsItSkips) {
    FailNextControlAdd(bars, 1, Err(errnum::Unknown, "Method 'Add' of object 'CommandBarControls' failed"));
    EXPECT_NO_THROW(bar->Controls()->Add(msoControlButton, 1, true));
    EXPECT_THROW(popup->Controls()->Add(msoControlButton, 1, true), Err);
    EXPECT_NO_THROW(popup->Controls()->Add(msoControlButton, 1, true));
    EXPECT_EQ(popup->Controls()->Count(), 2);
}

}  // namespace
}  // namespace pw::commandbars
