/*
 * Records, in order, what listeners of explorers, inspectors, item collections and the application
 * hear, so tests check both when an event fires and what state a callback can see then. The
 * constructor calls Start, which leaves one explorer open. Window changes are driven through sim
 * (OpenExplorer, OpenInspector, CloseInspectors, Quit, Arrived), while listeners subscribe through
 * app and ns. Each subscription is kept in the fixture's vector or a local so it lives for the
 * whole test.
 */
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/SimOutlookBed.h"

namespace pw::outlook {
namespace {

// What listeners of Outlook's windows hear, in order.
class SimOutlookWindowEventsTest : public SimOutlookBed {
protected:
    SimOutlookWindowEventsTest() { Start(); }

    // The Close handler reads the explorer count while it runs, which shows whether the closing
    // window has already left the collection.
    void Listen(const std::shared_ptr<Explorer>& explorer, const std::string& name) {
        subscriptions.push_back(explorer->Events().Close.subscribe([this, name] {
            heard.push_back(name + " closed, " + std::to_string(app->Explorers()->Count()) + " left");
        }));
        subscriptions.push_back(explorer->Events().Activate.subscribe([this, name] { heard.push_back(name + " active"); }));
    }

    std::shared_ptr<Folder> Inbox() { return ns->GetDefaultFolder(olFolderInbox); }

    std::vector<std::string> heard;
    std::vector<Subscription> subscriptions;
};

// Inside NewExplorer the first window is still active; only after OpenExplorer returns is the new
// one active, with two explorers counted.
TEST_F(SimOutlookWindowEventsTest, ANewWindowIsAnnouncedBeforeItIsShown) {
    auto first = app->ActiveExplorer();
    subscriptions.push_back(app->Explorers()->Events().NewExplorer.subscribe([&](const std::shared_ptr<Explorer>& added) {
        heard.push_back("new, active is the new one: " + std::string(app->ActiveExplorer() == added ? "yes" : "no"));
    }));
    auto opened = sim->OpenExplorer(Inbox());
    EXPECT_EQ(heard, std::vector<std::string>{"new, active is the new one: no"});
    EXPECT_EQ(app->ActiveExplorer(), opened);
    EXPECT_EQ(app->Explorers()->Count(), 2);
}

// Closing the only explorer: its listener already sees 0 left, and afterwards there is no active
// explorer.
TEST_F(SimOutlookWindowEventsTest, AClosingWindowIsNoLongerCountedWhenItsListenersHear) {
    auto first = app->ActiveExplorer();
    Listen(first, "first");
    first->Close();
    EXPECT_EQ(heard, std::vector<std::string>{"first closed, 0 left"});
    EXPECT_EQ(app->ActiveExplorer(), nullptr);
}

// Opening the second window makes it active, so bringing the first forward fires once, a repeat
// fires nothing, and bringing the second back fires again.
TEST_F(SimOutlookWindowEventsTest, AWindowBroughtForwardFromBehindBecomesActive) {
    auto first = app->ActiveExplorer();
    Listen(first, "first");
    auto second = sim->OpenExplorer(Inbox());
    Listen(second, "second");
    first->Activate();
    first->Activate();  // already in front: nothing new
    second->Activate();
    EXPECT_EQ(heard, (std::vector<std::string>{"first active", "second active"}));
}

// The NewInspector handler can already read its inspector's CurrentItem, and CloseInspectors takes
// the count back to 0.
TEST_F(SimOutlookWindowEventsTest, AnItemWindowIsAnnouncedAndCounted) {
    std::vector<std::string> opened;
    auto listening = app->Inspectors()->Events().NewInspector.subscribe(
        [&](const std::shared_ptr<Inspector>& inspector) { opened.push_back(inspector->CurrentItem()->Subject()); });
    auto item = Inbox()->Items()->Item(1);
    sim->OpenInspector(item);
    EXPECT_EQ(opened, std::vector<std::string>{item->Subject()});
    EXPECT_EQ(app->Inspectors()->Count(), 1);
    sim->CloseInspectors();
    EXPECT_EQ(app->Inspectors()->Count(), 0);
}

// Outlook picks the order in which the listeners of one close or quit hear it.
TEST_F(SimOutlookWindowEventsTest, OutlookMayTellTheNewestListenerFirst) {
    // Start with these options replaces the instance the constructor made, so listeners are added
    // only after it.
    SimOutlookOptions options;
    options.newestListenerFirst = true;
    Start(options);
    auto first = app->ActiveExplorer();
    Listen(first, "older");
    subscriptions.push_back(first->Events().Close.subscribe([this] { heard.push_back("newer"); }));
    subscriptions.push_back(app->Events().Quit.subscribe([this] { heard.push_back("quit, older"); }));
    subscriptions.push_back(app->Events().Quit.subscribe([this] { heard.push_back("quit, newer"); }));
    // Quit closes the explorer before quitting, and within each event the later subscription hears
    // first.
    sim->Quit();
    EXPECT_EQ(heard, (std::vector<std::string>{"newer", "older closed, 0 left", "quit, newer", "quit, older"}));
}

// Quit closes windows from the newest back, each Close handler seeing the count after its own
// removal (1, then 0), and fires Quit last.
TEST_F(SimOutlookWindowEventsTest, QuittingClosesTheWindowsNewestFirstAndThenQuits) {
    auto first = app->ActiveExplorer();
    Listen(first, "first");
    auto second = sim->OpenExplorer(Inbox());
    Listen(second, "second");
    subscriptions.push_back(app->Events().Quit.subscribe([&] { heard.push_back("quit"); }));
    // Clears anything heard while the windows were being set up, so only what Quit causes is
    // compared.
    heard.clear();
    sim->Quit();
    EXPECT_EQ(heard, (std::vector<std::string>{"second closed, 1 left", "first closed, 0 left", "quit"}));
}

}  // namespace
}  // namespace pw::outlook

namespace pw::outlook {
namespace {

// Arrived takes a file that has appeared in a store's folder, appends it as the folder's last item
// and fires ItemAdd once.
TEST_F(SimOutlookWindowEventsTest, AFileThatAppearsInAFolderArrivesAsItsNewestItemOnce) {
    auto inbox = ns->Folders()->Item("Mailbox - Anna Berg")->Folders()->Item("Inbox");
    const int before = inbox->Items()->Count();
    std::vector<std::string> added;
    auto listening = inbox->Items()->ItemAdd().subscribe(
        [&](const std::shared_ptr<Item>& item) { added.push_back(item->Subject()); });
    const auto file = StoreDir("Mailbox - Anna Berg") / "Inbox" / "dropped.eml";
    std::ofstream(file, std::ios::binary) << "From: a@example.org\r\nSubject: Dropped in\r\n\r\nHello\r\n";
    auto item = sim->Arrived(file);
    ASSERT_TRUE(item);
    // A second Arrived for the same file gives null and fires nothing more, so added keeps one
    // entry.
    EXPECT_EQ(sim->Arrived(file), nullptr);
    EXPECT_EQ(added, std::vector<std::string>{"Dropped in"});
    EXPECT_EQ(inbox->Items()->Count(), before + 1);
    EXPECT_EQ(inbox->Items()->Item(before + 1)->Subject(), "Dropped in");
    // Only a store's folders hold mail: not the store itself, nor anything outside the stores.
    std::ofstream(StoreDir("Mailbox - Anna Berg") / "loose.eml") << "Subject: Loose\r\n\r\n";
    // A file lying directly in the store directory or outside the stores gives null.
    EXPECT_EQ(sim->Arrived(StoreDir("Mailbox - Anna Berg") / "loose.eml"), nullptr);
    EXPECT_EQ(sim->Arrived(profile.path() / "elsewhere.eml"), nullptr);
}

}  // namespace
}  // namespace pw::outlook
