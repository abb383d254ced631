/*
 * Tests, on a simulated Outlook from WindowsBed, how the add-in wraps each explorer window under a
 * key, gives it the command bar by the folder that window shows, and lets go of its hooks when the
 * last window closes or Outlook quits. Each test starts the add-in, then drives the simulator: it
 * opens, closes and activates windows, switches folders, quits, or makes one call fail. It then
 * checks the wrapper keys, the bars, the event subscribers, the stored registry values and that
 * nothing was reported. Two parameterised suites cover the folder kinds and the orders in which
 * close and quit events reach their subscribers.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "addin/ExplorersHook.h"
#include "addin/InspectorsHook.h"
#include "tests/addin/BarReadBack.h"
#include "tests/addin/WindowsBed.h"
#include "tests/support/CaseName.h"

namespace pw {
namespace {

// Adds two probes that show whether the add-in has let go of Outlook after it stops.
class ExplorerTrackingTest : public test::WindowsBed {
protected:
    // What still listens to Outlook once the add-in has let go: nothing of the add-in.
    std::size_t Listeners() const {
        // Sums the subscribers of the new-explorer, new-inspector and quit events. It counts every
        // subscriber, the test's own included, so a test expecting zero must hold no subscription
        // of its own.
        return App()->Explorers()->Events().NewExplorer.subscribers() +
               App()->Inspectors()->Events().NewInspector.subscribers() + App()->Events().Quit.subscribers();
    }
    // True while any of the three hook members is still set; a stopped add-in must have cleared
    // all three.
    bool HoldsHooks() const { return addin.objExplorersEvent || addin.objInspectors || addin.colExplorers; }
};

// One folder kind: name becomes the case name, folder is the path given to FolderNamed, and bar
// says whether a window on that folder should carry the bar.
struct FolderKindCase {
    const char* name;
    const char* folder;
    bool bar;
};

// Lets gtest print a failing case as its folder and expectation rather than as raw bytes.
void PrintTo(const FolderKindCase& c, std::ostream* os) { *os << std::boolalpha << "folder=" << test::Quoted(c.folder) << " bar=" << c.bar; }

class FolderKindTest : public ExplorerTrackingTest, public testing::WithParamInterface<FolderKindCase> {};

// The size is compared exactly, so a folder switch that added a second bar would fail here as well
// as a missing one.
TEST_P(FolderKindTest, AFolderOfMailAppointmentsTasksOrPostsGetsTheBar) {
    StartAddIn();
    const auto window = App()->ActiveExplorer();
    window->SetCurrentFolder(FolderNamed(GetParam().folder));
    EXPECT_EQ(Bars(window).size(), GetParam().bar ? 1u : 0u);
    // A wrapper exists for every window, with or without a bar; StandardTB is set only when the
    // bar is shown.
    ASSERT_TRUE(Wrapper(window));
    EXPECT_EQ(static_cast<bool>(Wrapper(window)->StandardTB()), GetParam().bar);
    // Back on the inbox, the window has its bar again, and only one.
    window->SetCurrentFolder(FolderNamed("Inbox"));
    // For the Inbox case the window never lost its bar, so switching back must not add another
    // one.
    EXPECT_EQ(Bars(window).size(), 1u);
    EXPECT_FALSE(reported());
}

// Mail, calendar, task and post folders get the bar, and contacts, notes and journal do not; the
// posts case uses a nested folder path.
INSTANTIATE_TEST_SUITE_P(Folders, FolderKindTest,
                         testing::Values(FolderKindCase{"Mail", "Inbox", true},
                                         FolderKindCase{"Appointments", "Calendar", true},
                                         FolderKindCase{"Tasks", "Tasks", true},
                                         FolderKindCase{"Posts", "Public Folders/Announcements", true},
                                         FolderKindCase{"Contacts", "Contacts", false},
                                         FolderKindCase{"Notes", "Notes", false},
                                         FolderKindCase{"Journal", "Journal", false}),
                         ::pw::test::CaseName());

// Worked keys: two windows give EXPLORER1 and EXPLORER2. Closing the first leaves EXPLORER2. The
// third window then gets EXPLORER3 even though only two windows are open, so a freed key is not
// handed out again.
TEST_F(ExplorerTrackingTest, EachWindowIsWrappedUnderAKeyNoOtherWrapperHolds) {
    StartAddIn();
    const auto first = App()->ActiveExplorer();
    const auto second = sim->OpenExplorer(FolderNamed("Inbox"));
    EXPECT_EQ(Keys(), (std::vector<std::string>{"EXPLORER1", "EXPLORER2"}));
    first->Close();
    // Two windows again: "EXPLORER2" is the second's still.
    const auto third = sim->OpenExplorer(FolderNamed("Calendar"));
    EXPECT_EQ(Keys(), (std::vector<std::string>{"EXPLORER2", "EXPLORER3"}));
    ASSERT_TRUE(Wrapper(third));
    EXPECT_EQ(Wrapper(third)->strRemoveTag, "EXPLORER3");
    EXPECT_TRUE(Bar(third));
    second->Close();
    EXPECT_EQ(Keys(), std::vector<std::string>{"EXPLORER3"});
    EXPECT_TRUE(Bar(third));
    // One window stays open throughout, so the add-in must still be running.
    EXPECT_TRUE(IsAddInRunning(so));
}

// Closing one of two windows only drops its wrapper. Closing the last one stops the add-in, clears
// the hooks, drops every subscription and removes the remaining bar.
TEST_F(ExplorerTrackingTest, ClosingTheLastWindowStopsTheAddInAndClosingOneOfSeveralDoesNot) {
    StartAddIn();
    const auto first = App()->ActiveExplorer();
    const auto second = sim->OpenExplorer(FolderNamed("Inbox"));
    second->Close();
    EXPECT_TRUE(IsAddInRunning(so));
    EXPECT_EQ(Keys(), std::vector<std::string>{"EXPLORER1"});
    EXPECT_TRUE(Bar(first));
    first->Close();
    EXPECT_FALSE(IsAddInRunning(so));
    EXPECT_FALSE(HoldsHooks());
    EXPECT_EQ(Listeners(), 0u);
    EXPECT_FALSE(Bar(first));
    EXPECT_FALSE(reported());
}

// A quit with three windows open must release everything at once, the contacts window without a
// bar included.
TEST_F(ExplorerTrackingTest, QuittingWithSeveralWindowsLetsGoOfEverythingAndAnotherStopChangesNothing) {
    StartAddIn();
    const auto first = App()->ActiveExplorer();
    const auto second = sim->OpenExplorer(FolderNamed("Tasks"));
    const auto third = sim->OpenExplorer(FolderNamed("Contacts"));
    sim->Quit();
    EXPECT_FALSE(IsAddInRunning(so));
    EXPECT_FALSE(HoldsHooks());
    EXPECT_EQ(Listeners(), 0u);
    for (const auto& window : {first, second, third}) EXPECT_TRUE(Bars(window).empty());
    // A second stop after the quit must be harmless: no hooks come back, nothing is reported and
    // no message box is shown.
    subKillObjects(addin);
    EXPECT_FALSE(HoldsHooks());
    EXPECT_FALSE(reported());
    EXPECT_TRUE(responder.boxes.empty());
}

// A window's bar goes on the window, by the folder that window shows, whichever window is in front.
TEST_F(ExplorerTrackingTest, AWindowsOwnFolderDecidesItsBar) {
    StartAddIn();
    const auto first = App()->ActiveExplorer();
    // Opened on contacts while the inbox window is still in front: no bar.
    const auto contacts = sim->OpenExplorer(FolderNamed("Contacts"));
    EXPECT_FALSE(Bar(contacts));
    EXPECT_TRUE(Bar(first));
    // Opened on the inbox while a contacts window is in front: a bar.
    first->SetCurrentFolder(FolderNamed("Notes"));
    first->Activate();
    const auto mail = sim->OpenExplorer(FolderNamed("Inbox"));
    EXPECT_TRUE(Bar(mail));
    EXPECT_FALSE(Bar(first));
    EXPECT_FALSE(reported());
}

// Item windows get the add-in's commands from their ribbon: opening and closing one, which the
// inspectors hook hears, leaves the main window's wrapper, its bar and rows, the selection flag and
// the ribbon as they were.
TEST_F(ExplorerTrackingTest, ItemWindowsChangeNothing) {
    // Selecting two inbox items sets the multiple-selection flag, so the popups show their
    // multiple-mode rows before the item window opens.
    StartAddIn();
    const auto window = App()->ActiveExplorer();
    SelectInbox({"Alpha", "Beta"});
    const auto bar = Bar(window);
    ASSERT_TRUE(bar);
    // Takes a snapshot of the bar: its controls, then each popup's visible rows prefixed by the
    // popup caption. A missing popup is recorded as a failure, and the snapshot goes on with the
    // other popup.
    auto barAsSeen = [&] {
        std::vector<std::string> lines = test::Describe(*bar->Controls());
        for (const char* caption : {"Export...", "Attach and Forward..."}) {
            const auto popup =
                std::dynamic_pointer_cast<commandbars::CommandBarPopup>(commandbars::FindControl(bar, caption));
            if (!popup) {
                ADD_FAILURE() << "no popup " << caption;
                continue;
            }
            for (const auto& row : test::VisibleRows(*popup)) lines.push_back(std::string(caption) + "/" + row);
        }
        return lines;
    };
    const std::vector<std::string> before = barAsSeen();
    // The ribbon invalidation count before the item window opens; an unchanged count afterwards
    // means the ribbon was not refreshed.
    const int invalidations = ribbon->Invalidations();
    ASSERT_TRUE(addin.blnMultipleSelection);
    ASSERT_TRUE(addin.objInspectors);
    // The add-in's own subscription must be the only one before the test adds its watch.
    ASSERT_EQ(App()->Inspectors()->Events().NewInspector.subscribers(), 1u);
    int announced = 0;
    // The watch stays subscribed for the rest of the test and counts each new-inspector event.
    const Subscription watch = App()->Inspectors()->Events().NewInspector.subscribe([&](const auto&) { ++announced; });

    sim->OpenInspector(test::FindItem(*App(), "Mailbox/Inbox", "Gamma"));
    sim->CloseInspectors();

    // Confirms that the event really fired, so the checks that follow show that the add-in's
    // handler changed nothing.
    ASSERT_EQ(announced, 1);
    EXPECT_EQ(Keys(), std::vector<std::string>{"EXPLORER1"});
    EXPECT_EQ(Bars(window), std::vector<std::shared_ptr<commandbars::CommandBar>>{bar});
    EXPECT_EQ(barAsSeen(), before);
    EXPECT_TRUE(addin.blnMultipleSelection);
    EXPECT_EQ(ribbon->Invalidations(), invalidations);
    // No export or forward command was run by the item window.
    EXPECT_EQ(recorded.calls, std::vector<std::string>{});
    EXPECT_TRUE(responder.boxes.empty());
    EXPECT_TRUE(responder.formsShown.empty());
    EXPECT_TRUE(IsAddInRunning(so));
    EXPECT_FALSE(reported());
}

// The simulator fails Explorers.Count once, while the new window is being wrapped. The failure is
// reported under Explorers.Initialize, that window gets neither a wrapper nor a bar, and the first
// window's key is all that is left.
TEST_F(ExplorerTrackingTest, AWrapperThatCannotBeKeyedIsReportedAndGoesWithItsBar) {
    StartAddIn();
    sim->FailNext("Explorers.Count", Err(errnum::Automation, "Automation error"));
    const auto window = sim->OpenExplorer(FolderNamed("Inbox"));
    expectReport("Explorers.Initialize", errnum::Automation);
    EXPECT_FALSE(Wrapper(window));
    EXPECT_TRUE(Bars(window).empty());
    EXPECT_EQ(Keys(), std::vector<std::string>{"EXPLORER1"});
}

// Outlook runs with every window closed, and the start is driven by hand instead of through
// StartAddIn.
TEST_F(ExplorerTrackingTest, OutlookStartedWithoutAWindowGetsOneOnItsCalendarWithTheBar) {
    RunOutlook();
    sim->CloseAllWindows();
    // StartingPoint reads the application from the shared objects, so it is set here the way
    // StartAddIn would set it.
    so.objOutlookApp = App();
    StartingPoint(addin, false);
    ASSERT_EQ(App()->Explorers()->Count(), 1);
    const auto window = App()->Explorers()->Item(1);
    EXPECT_EQ(window->CurrentFolder()->Name(), "Calendar");
    EXPECT_EQ(Keys(), std::vector<std::string>{"EXPLORER1"});
    EXPECT_TRUE(Bar(window));
}

// newestFirst picks the order in which events reach their subscribers; event picks which close or
// quit sequence is played.
struct DeliveryCase {
    const char* name;
    bool newestFirst;
    enum class Event { CloseOnly, CloseOneOfTwo, QuitWithTwo, QuitBeforeTheWindowsClose } event;
};

void PrintTo(const DeliveryCase& c, std::ostream* os) {
    // The names are indexed by the enum's value, so their order must match the enum's declaration;
    // at throws on a value past the end.
    constexpr std::array events{"CloseOnly", "CloseOneOfTwo", "QuitWithTwo", "QuitBeforeTheWindowsClose"};
    *os << std::boolalpha << "newestFirst=" << c.newestFirst << " event=" << events.at(static_cast<std::size_t>(c.event));
}

// Outlook tells the wrapper and the bar of a window of its close, and both of Outlook's quit, in an
// order of its own: each order leaves nothing dangling and keeps the bar's place.
class DeliveryOrderTest : public ExplorerTrackingTest, public testing::WithParamInterface<DeliveryCase> {};

TEST_P(DeliveryOrderTest, EveryOrderIsSafeAndSavesThePlace) {
    // The second argument makes the simulator deliver events to the newest subscriber first.
    StartAddIn("16.0.0.10000", GetParam().newestFirst);
    const auto first = App()->ActiveExplorer();
    // The two bars get distinct tops, 140 and 260, so the value saved under MainTBTop shows which
    // bar was saved last.
    Bar(first)->SetTop(140);
    std::shared_ptr<outlook::Explorer> second;
    if (GetParam().event != DeliveryCase::Event::CloseOnly) {
        second = sim->OpenExplorer(FolderNamed("Inbox"));
        Bar(second)->SetTop(260);
    }
    switch (GetParam().event) {
        case DeliveryCase::Event::CloseOnly: first->Close(); break;
        case DeliveryCase::Event::CloseOneOfTwo: second->Close(); break;
        case DeliveryCase::Event::QuitWithTwo: sim->Quit(); break;
        // The add-in hears the quit twice here: once raised directly while both windows are open,
        // then again through sim->Quit as the windows close after it has already stopped.
        case DeliveryCase::Event::QuitBeforeTheWindowsClose:
            // Outlook tells of its quit while its windows are still open, then closes them.
            if (GetParam().newestFirst) App()->Events().Quit.raiseNewestFirst();
            else App()->Events().Quit.raise();
            sim->Quit();
            break;
    }
    // Only closing the second of two windows leaves a window, and with it a running add-in. Worked
    // cases: CloseOneOfTwo saves the second bar's 260, and every other sequence ends with the
    // first bar's 140.
    const bool stillRunning = GetParam().event == DeliveryCase::Event::CloseOneOfTwo;
    EXPECT_EQ(IsAddInRunning(so), stillRunning);
    EXPECT_EQ(HoldsHooks(), stillRunning);
    if (GetParam().event == DeliveryCase::Event::QuitBeforeTheWindowsClose) {
        // Both bars go at once: which is saved last is Outlook's order.
        EXPECT_NE(Stored("MainTBTop"), "missing");
    } else {
        // Outlook closes the newest window first when it quits: the first window's bar is saved last.
        EXPECT_EQ(Stored("MainTBTop"), stillRunning ? "260" : "140");
    }
    // The remaining window must keep its bar after the other one closes.
    if (stillRunning) {
        EXPECT_TRUE(Bar(first));
    }
    EXPECT_FALSE(reported());
}

// Each of the four sequences is run in both delivery orders, eight cases in all.
INSTANTIATE_TEST_SUITE_P(
    Orders, DeliveryOrderTest,
    testing::Values(DeliveryCase{"CloseOnlyWindowOldestFirst", false, DeliveryCase::Event::CloseOnly},
                    DeliveryCase{"CloseOnlyWindowNewestFirst", true, DeliveryCase::Event::CloseOnly},
                    DeliveryCase{"CloseOneOfTwoOldestFirst", false, DeliveryCase::Event::CloseOneOfTwo},
                    DeliveryCase{"CloseOneOfTwoNewestFirst", true, DeliveryCase::Event::CloseOneOfTwo},
                    DeliveryCase{"QuitWithTwoOldestFirst", false, DeliveryCase::Event::QuitWithTwo},
                    DeliveryCase{"QuitWithTwoNewestFirst", true, DeliveryCase::Event::QuitWithTwo},
                    DeliveryCase{"QuitBeforeTheWindowsCloseOldestFirst", false,
                                 DeliveryCase::Event::QuitBeforeTheWindowsClose},
                    DeliveryCase{"QuitBeforeTheWindowsCloseNewestFirst", true,
                                 DeliveryCase::Event::QuitBeforeTheWindowsClose}),
    ::pw::test::CaseName());

}  // namespace
}  // namespace pw
