#include <string>
#include <vector>

#include "tests/platform/outlook/SimOutlookFixture.h"

namespace pw::outlook {
namespace {

// What listeners of Outlook's windows hear, in order.
class SimOutlookWindowEventsTest : public SimOutlookFixture {
protected:
    SimOutlookWindowEventsTest() { Start(); }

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

TEST_F(SimOutlookWindowEventsTest, AClosingWindowIsNoLongerCountedWhenItsListenersHear) {
    auto first = app->ActiveExplorer();
    Listen(first, "first");
    first->Close();
    EXPECT_EQ(heard, std::vector<std::string>{"first closed, 0 left"});
    EXPECT_EQ(app->ActiveExplorer(), nullptr);
}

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

TEST_F(SimOutlookWindowEventsTest, QuittingClosesTheWindowsNewestFirstAndThenQuits) {
    auto first = app->ActiveExplorer();
    Listen(first, "first");
    auto second = sim->OpenExplorer(Inbox());
    Listen(second, "second");
    subscriptions.push_back(app->Events().Quit.subscribe([&] { heard.push_back("quit"); }));
    heard.clear();
    sim->Quit();
    EXPECT_EQ(heard, (std::vector<std::string>{"second closed, 1 left", "first closed, 0 left", "quit"}));
}

}  // namespace
}  // namespace pw::outlook
