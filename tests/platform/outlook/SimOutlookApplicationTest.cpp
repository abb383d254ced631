#include <stdexcept>

#include "platform/outlook/sim/SimErrors.h"
#include "tests/support/SimOutlookBed.h"
#include "tests/support/CaseName.h"

namespace pw::outlook {
namespace {

class SimOutlookApplicationTest : public SimOutlookBed {};

struct Thing final : com::Object {};

TEST_F(SimOutlookApplicationTest, VersionIsConfigurableAndMayBeAnyText) {
    Start();
    EXPECT_EQ(app->Version(), "16.0.0.10000");
    sim->SetVersion("not a version");
    EXPECT_EQ(app->Version(), "not a version");
    SimOutlookOptions options;
    options.version = "14.0.0.4760";
    Start(options);
    EXPECT_EQ(app->Version(), "14.0.0.4760");
}

TEST_F(SimOutlookApplicationTest, OnlyTheMapiNamespaceExistsAndItIsAlwaysTheSame) {
    Start();
    EXPECT_EQ(app->GetNamespace("MAPI"), ns);
    EXPECT_EQ(RaisedBy([&] { app->GetNamespace("LDAP"); }).number(), sim::olerr::InvalidArgument);
}

TEST_F(SimOutlookApplicationTest, CreateObjectGoesThroughTheActivationItWasGiven) {
    Start();
    auto thing = std::make_shared<Thing>();
    activation.Register("Parchwise.Thing", [thing] { return thing; });
    EXPECT_EQ(app->CreateObject("Parchwise.Thing"), thing);
    EXPECT_EQ(RaisedBy([&] { app->CreateObject("Nobody.Knows"); }).number(), errnum::CannotCreateObject);
}

TEST_F(SimOutlookApplicationTest, RegisteringMakesOutlookCreatableAndOptionallyRunning) {
    Start();
    RegisterSimOutlook(activation, *sim, false);
    EXPECT_EQ(activation.CreateObject("outlook.application"), app);
    EXPECT_EQ(activation.CreateObject("Outlook.Application"), app);
    EXPECT_EQ(RaisedBy([&] { activation.GetObject("Outlook.Application"); }).number(), errnum::CannotCreateObject);
    RegisterSimOutlook(activation, *sim, true);
    EXPECT_EQ(activation.GetObject("Outlook.Application"), app);
}

struct WindowsCase {
    const char* name;
    int explorers;
    bool active;
    bool expectActive;
};

void PrintTo(const WindowsCase& c, std::ostream* os) {
    *os << std::boolalpha << "explorers=" << c.explorers << " active=" << c.active << " expectActive=" << c.expectActive;
}

class SimOutlookStartWindowsTest : public SimOutlookBed, public testing::WithParamInterface<WindowsCase> {};

TEST_P(SimOutlookStartWindowsTest, OutlookStartsWithTheWindowsAskedFor) {
    SimOutlookOptions options;
    options.explorers = GetParam().explorers;
    options.explorerActive = GetParam().active;
    Start(options);
    auto explorers = app->Explorers();
    ASSERT_EQ(explorers->Count(), GetParam().explorers);
    for (int i = 1; i <= explorers->Count(); ++i)
        EXPECT_EQ(explorers->Item(i)->CurrentFolder(), ns->GetDefaultFolder(olFolderInbox));
    if (GetParam().expectActive) {
        EXPECT_EQ(app->ActiveExplorer(), explorers->Item(1));
        EXPECT_EQ(app->ActiveWindow(), explorers->Item(1));
        EXPECT_EQ(app->ActiveExplorer()->Caption(), "Inbox - Microsoft Outlook");
    } else {
        EXPECT_EQ(app->ActiveExplorer(), nullptr);
        EXPECT_EQ(app->ActiveWindow(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, SimOutlookStartWindowsTest,
                         testing::Values(WindowsCase{"NoWindowThoughActiveAsked", 0, true, false}, WindowsCase{"TwoWindowsNoneActive", 2, false, false},
                                         WindowsCase{"OneActiveWindow", 1, true, true}, WindowsCase{"ThreeWindowsFirstActive", 3, true, true}),
                         ::pw::test::CaseName());

TEST_F(SimOutlookApplicationTest, AnAddedExplorerIsActiveOnlyOnceDisplayedOrActivated) {
    SimOutlookOptions options;
    options.explorers = 0;
    Start(options);
    auto explorers = app->Explorers();
    auto calendar = explorers->Add(ns->GetDefaultFolder(olFolderCalendar), 0);
    EXPECT_EQ(explorers->Count(), 1);
    EXPECT_EQ(explorers->Item(1), calendar);
    EXPECT_EQ(calendar->Caption(), "Calendar - Microsoft Outlook");
    EXPECT_EQ(app->ActiveExplorer(), nullptr);
    calendar->Display();
    EXPECT_EQ(app->ActiveExplorer(), calendar);

    auto inbox = explorers->Add(ns->GetDefaultFolder(olFolderInbox));
    EXPECT_EQ(app->ActiveExplorer(), calendar);
    inbox->Activate();
    EXPECT_EQ(app->ActiveExplorer(), inbox);
    EXPECT_EQ(RaisedBy([&] { explorers->Item(3); }).number(), sim::olerr::IndexOutOfBounds);
    EXPECT_EQ(RaisedBy([&] { explorers->Add(nullptr); }).number(), sim::olerr::InvalidArgument);
}

struct SeamCase {
    const char* name;
    const char* member;
    std::function<void(Application&, NameSpace&)> call;
};

void PrintTo(const SeamCase& c, std::ostream* os) { *os << "member=" << test::Quoted(c.member); }

class SimOutlookSeamTest : public SimOutlookBed, public testing::WithParamInterface<SeamCase> {};

TEST_P(SimOutlookSeamTest, TheNextCallFailsWithTheGivenErrorAndTheOneAfterWorks) {
    Start();
    sim->FailNext(GetParam().member, Err(-2147467259, "Simulated failure", "Test"));
    try {
        GetParam().call(*app, *ns);
        ADD_FAILURE() << GetParam().member << " did not fail";
    } catch (const Err& err) {
        EXPECT_EQ(err.number(), -2147467259);
        EXPECT_EQ(err.description(), "Simulated failure");
    }
    EXPECT_NO_THROW(GetParam().call(*app, *ns));
}

std::shared_ptr<MailItem> NewMail(Application& app) {
    return std::dynamic_pointer_cast<MailItem>(app.CreateItem(olMailItem));
}

INSTANTIATE_TEST_SUITE_P(
    Members, SimOutlookSeamTest,
    testing::Values(SeamCase{"ApplicationVersion", "Application.Version", [](Application& a, NameSpace&) { a.Version(); }},
                    SeamCase{"ApplicationGetNamespace", "Application.GetNamespace", [](Application& a, NameSpace&) { a.GetNamespace("MAPI"); }},
                    SeamCase{"ApplicationCreateItem", "Application.CreateItem", [](Application& a, NameSpace&) { a.CreateItem(olMailItem); }},
                    SeamCase{"NameSpaceGetDefaultFolder", "NameSpace.GetDefaultFolder", [](Application&, NameSpace& n) { n.GetDefaultFolder(6); }},
                    SeamCase{"ExplorersCount", "Explorers.Count", [](Application& a, NameSpace&) { a.Explorers()->Count(); }},
                    SeamCase{"ExplorersAdd", "Explorers.Add",
                             [](Application& a, NameSpace& n) { a.Explorers()->Add(n.GetDefaultFolder(6)); }},
                    SeamCase{"ExplorerDisplay", "Explorer.Display", [](Application& a, NameSpace&) { a.Explorers()->Item(1)->Display(); }},
                    SeamCase{"MailItemSave", "MailItem.Save", [](Application& a, NameSpace&) { NewMail(a)->Save(); }},
                    SeamCase{"MailItemDisplay", "MailItem.Display", [](Application& a, NameSpace&) { NewMail(a)->Display(); }}),
                         ::pw::test::CaseName());

TEST_F(SimOutlookApplicationTest, AFailureQueuedForAnUnknownMemberIsATestMistake) {
    Start();
    EXPECT_THROW(sim->FailNext("Application.Versoin", Err(1, "x")), std::invalid_argument);
}

TEST_F(SimOutlookApplicationTest, AFailedSaveWritesNothing) {
    Start();
    sim->FailNext("MailItem.Save", Err(70, "Permission denied"));
    EXPECT_EQ(RaisedBy([&] { NewMail(*app)->Save(); }).number(), 70);
    EXPECT_TRUE(sim->WrittenMails().empty());
    EXPECT_FALSE(std::filesystem::exists(StoreDir("Mailbox - Anna Berg") / "Drafts"));
}

}  // namespace
}  // namespace pw::outlook
