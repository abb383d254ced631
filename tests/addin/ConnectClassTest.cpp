#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "addin/ExplorerCollection.h"
#include "addin/ExplorerWrapper.h"
#include "addin/QLXFileExporter.h"
#include "addin/RibbonCallbacks.h"
#include "addin/StartStop.h"
#include "platform/commandbars/SimCommandBars.h"
#include "platform/ribbon/SimRibbon.h"
#include "shared/Settings.h"
#include "tests/addin/OutlookAddInBed.h"
#include "tests/addin/RecordedCommands.h"
#include "tests/support/CaseName.h"
#include "tests/support/ItemStore.h"

namespace pw {
namespace {

using addinhost::CustomArray;

constexpr const char* kOldVersionText =
    "This add-in does not support this particular Outlook version!\r\n"
    "You need Outlook 2007 or later version to proceed.\r\n\r\n"
    "Uninstall this add-in via your control panel.";

class ConnectClassTest : public test::OutlookAddInBed {
protected:
    std::unique_ptr<QLXFileExporter> Connect(addinhost::ext_ConnectMode mode = addinhost::ext_cm_Startup,
                                             QLXFileExporter::Start start = {}) {
        auto exporter = std::make_unique<QLXFileExporter>(addin, std::move(start));
        EXPECT_EQ(exporter->OnConnection(App(), mode, nullptr, custom), com::S_OK);
        return exporter;
    }

    // What a start left behind, and what a stop must take away.
    bool HoldsAnything() const {
        return so.objOutlookApp || so.objNameSpace || so.objSettings || so.objFSO || so.objMAPIUtils ||
               addin.objRibbonUI || addin.objInspectors || addin.objExplorersEvent || addin.colExplorers ||
               !forms.loadedForms().empty();
    }

    std::size_t WindowListeners() const { return App()->Explorers()->Events().NewExplorer.subscribers(); }

    CustomArray custom;
};

struct VersionCase {
    const char* name;
    const char* version;
    bool starts;
};

void PrintTo(const VersionCase& c, std::ostream* os) { *os << std::boolalpha << "version=" << test::Quoted(c.version) << " starts=" << c.starts; }

class VersionGateTest : public ConnectClassTest, public testing::WithParamInterface<VersionCase> {};

TEST_P(VersionGateTest, StartsFromVersion12On) {
    RunOutlook(GetParam().version);
    auto exporter = Connect();
    EXPECT_EQ(exporter->OnStartupComplete(custom), com::S_OK);
    EXPECT_EQ(IsAddInRunning(so), GetParam().starts);
    if (GetParam().starts) {
        EXPECT_TRUE(responder.boxes.empty());
        // The explorers hook, and the connect class waiting to start the add-in again.
        EXPECT_EQ(WindowListeners(), 2u);
        ASSERT_TRUE(addin.colExplorers);
        EXPECT_EQ(addin.colExplorers->Keys(), std::vector<std::string>{"EXPLORER1"});
    } else {
        ASSERT_EQ(responder.boxes.size(), 1u);
        EXPECT_EQ(responder.boxes[0].prompt, kOldVersionText);
        EXPECT_EQ(responder.boxes[0].title, "Parchwise for Outlook");
        EXPECT_EQ(responder.boxes[0].style, forms::vbCritical | forms::vbOKOnly);
        EXPECT_FALSE(HoldsAnything());
        EXPECT_EQ(WindowListeners(), 0u);
    }
    EXPECT_FALSE(reported());
}

INSTANTIATE_TEST_SUITE_P(Versions, VersionGateTest,
                         testing::Values(VersionCase{"Outlook2003", "11.0.0.8312", false},
                                         VersionCase{"Outlook2007", "12.0.0.6423", true},
                                         VersionCase{"Outlook2010", "14.0.0.7015", true},
                                         VersionCase{"Outlook2016", "16.0.0.10000", true}),
                         ::pw::test::CaseName());

TEST_F(ConnectClassTest, AnUnreadableVersionGivesTheMessageAfterItsReport) {
    RunOutlook("unknown");
    auto exporter = Connect();
    exporter->OnStartupComplete(custom);
    expectReport("GetVersion", errnum::TypeMismatch);
    EXPECT_EQ(Prompts(), std::vector<std::string>{kOldVersionText});
    EXPECT_FALSE(HoldsAnything());
}

TEST_F(ConnectClassTest, AStartedAddInHoldsOutlookTheSettingsAndTheFileSystemObject) {
    RunOutlook();
    auto exporter = Connect();
    exporter->OnStartupComplete(custom);
    EXPECT_EQ(so.objOutlookApp, App());
    ASSERT_TRUE(so.objSettings);
    EXPECT_TRUE(so.objSettings->objMonitoredFolders);
    EXPECT_TRUE(so.objFSO);
    EXPECT_TRUE(so.objMAPIUtils);
}

TEST_F(ConnectClassTest, OutlookWithoutAWindowGetsOneOnItsCalendar) {
    RunOutlook();
    sim->CloseAllWindows();
    auto exporter = Connect();
    exporter->OnStartupComplete(custom);
    ASSERT_EQ(App()->Explorers()->Count(), 1);
    EXPECT_EQ(App()->Explorers()->Item(1)->CurrentFolder()->Name(), "Calendar");
}

TEST_F(ConnectClassTest, AnErrorThatEscapesTheStartIsShownInOneBox) {
    RunOutlook();
    auto exporter = Connect(addinhost::ext_cm_Startup,
                            [](AddInState&) { throw Err(errnum::InvalidProcedureCall, "Invalid procedure call or argument"); });
    EXPECT_EQ(exporter->OnStartupComplete(custom), com::S_OK);
    ASSERT_EQ(responder.boxes.size(), 1u);
    EXPECT_EQ(responder.boxes[0].prompt, "Addin.OnStartupComplete\r\nInvalid procedure call or argument");
    EXPECT_EQ(responder.boxes[0].title, "Parchwise");
    EXPECT_EQ(responder.boxes[0].style, forms::vbOKOnly);
    EXPECT_FALSE(reported());
}

TEST_F(ConnectClassTest, ConnectedAfterOutlooksStartItStartsFromTheConnection) {
    RunOutlook();
    auto exporter = Connect(addinhost::ext_cm_AfterStartup);
    EXPECT_TRUE(IsAddInRunning(so));
    EXPECT_TRUE(responder.boxes.empty());
}

TEST_F(ConnectClassTest, ConnectedAtStartupItWaitsForTheStartupEvent) {
    RunOutlook();
    auto exporter = Connect(addinhost::ext_cm_Startup);
    EXPECT_EQ(so.objOutlookApp, App());
    EXPECT_FALSE(so.objSettings);
}

TEST_F(ConnectClassTest, ThreeShutdownEventsInARowAreHarmless) {
    RunOutlook();
    auto exporter = Connect();
    exporter->OnStartupComplete(custom);
    OnLoad(addin, std::make_shared<ribbon::SimRibbonUI>());
    EXPECT_EQ(exporter->OnBeginShutdown(custom), com::S_OK);
    EXPECT_EQ(exporter->OnDisconnection(addinhost::ext_dm_HostShutdown, custom), com::S_OK);
    exporter.reset();
    EXPECT_FALSE(HoldsAnything());
    EXPECT_EQ(WindowListeners(), 0u);
    EXPECT_FALSE(reported());
    EXPECT_TRUE(responder.boxes.empty());
}

TEST_F(ConnectClassTest, StartAndStopTwiceLeaveNothingBehind) {
    RunOutlook();
    for (int run = 0; run < 2; ++run) {
        auto exporter = Connect();
        exporter->OnStartupComplete(custom);
        ASSERT_TRUE(IsAddInRunning(so));
        exporter->OnBeginShutdown(custom);
        exporter->OnDisconnection(addinhost::ext_dm_UserClosed, custom);
        EXPECT_FALSE(HoldsAnything());
    }
    EXPECT_EQ(WindowListeners(), 0u);
    EXPECT_FALSE(reported());
}

// The last main window closes while an item window keeps Outlook running: the add-in stops as the
// close handlers ask; a main window opened later brings it back.
TEST_F(ConnectClassTest, AMainWindowOpenedAfterTheLastClosedStartsTheAddInAgain) {
    RunOutlook();
    auto exporter = Connect();
    exporter->OnStartupComplete(custom);
    App()->ActiveExplorer()->Close();
    subShutDownOutlook(addin);
    ASSERT_FALSE(IsAddInRunning(so));
    sim->OpenExplorer(Inbox());
    EXPECT_TRUE(IsAddInRunning(so));
    EXPECT_EQ(so.objOutlookApp, App());
    EXPECT_FALSE(reported());
}

// Back with its window hooks: the new window has its wrapper and its bar, whose rows run commands.
TEST_F(ConnectClassTest, TheAddInStartedAgainTracksTheNewWindowWithItsBar) {
    test::RecordedCommands recorded;
    addin.exportCommands = recorded.Commands();
    test::PutItem(profile.path(), "Mailbox/Inbox", "a.eml", test::ItemText("IPM.Note", "Alpha"));
    RunOutlook("12.0.0.6423");
    auto exporter = Connect();
    exporter->OnStartupComplete(custom);
    // An item window keeps Outlook running while the last main window closes.
    sim->OpenInspector(App()->CreateItem(outlook::olMailItem));
    App()->ActiveExplorer()->Close();
    ASSERT_FALSE(IsAddInRunning(so));
    ASSERT_FALSE(addin.colExplorers);
    const auto window = sim->OpenExplorer(Inbox());
    sim->Select({Inbox()->Items()->Item(1)});
    ASSERT_TRUE(addin.colExplorers);
    EXPECT_EQ(addin.colExplorers->Keys(), std::vector<std::string>{"EXPLORER1"});
    ASSERT_TRUE(addin.colExplorers->Tracking(window));
    const auto bar = addin.colExplorers->Tracking(window)->StandardTB();
    ASSERT_TRUE(bar && bar->objExplorerToolbar);
    EXPECT_TRUE(bar->objExplorerToolbar->Visible());
    commandbars::ClickButton(std::dynamic_pointer_cast<commandbars::CommandBarButton>(
        commandbars::FindControl(bar->objExplorerToolbar, "Attach and Forward.../As Rich Text (*.rtf)")));
    EXPECT_EQ(recorded.calls, std::vector<std::string>{"AttachAndForwardSelectedItemsSingleMode 6"});
    EXPECT_FALSE(reported());
}

TEST_F(ConnectClassTest, NoWindowBringsTheAddInBackOnceTheHostLetsGoOfIt) {
    RunOutlook();
    auto exporter = Connect();
    exporter->OnStartupComplete(custom);
    exporter->OnBeginShutdown(custom);
    sim->OpenExplorer(Inbox());
    EXPECT_FALSE(HoldsAnything());
}

TEST_F(ConnectClassTest, NoWindowBringsTheAddInBackOnceOutlookQuits) {
    RunOutlook();
    auto exporter = Connect();
    exporter->OnStartupComplete(custom);
    sim->Quit();
    subKillObjects(addin);
    sim->OpenExplorer(Inbox());
    EXPECT_FALSE(HoldsAnything());
}

TEST_F(ConnectClassTest, WhileRunningANewWindowChangesNothing) {
    RunOutlook();
    auto exporter = Connect();
    exporter->OnStartupComplete(custom);
    const auto settings = so.objSettings.get();
    sim->OpenExplorer(Inbox());
    EXPECT_EQ(so.objSettings.get(), settings);
}

// Outlook calls the ribbon's callbacks by the names the documents write.
class CallByNameTest : public ConnectClassTest {
protected:
    CallByNameTest() {
        RunOutlook();
        exporter = Connect();
        exporter->OnStartupComplete(custom);
    }

    com::HRESULT Call(const std::string& name, std::vector<com::DispValue> args) {
        result = {};
        error = {};
        return exporter->Invoke(name, args, &result, &error);
    }

    static com::DispValue Control(const std::string& id) {
        return com::ObjectPtr(std::make_shared<ribbon::SimRibbonControl>(id));
    }

    std::unique_ptr<QLXFileExporter> exporter;
    com::DispValue result;
    com::ExcepInfo error;
};

TEST_F(CallByNameTest, TheCallbacksAnswerUnderTheirNamesInAnyCase) {
    ASSERT_EQ(Call("GetContentXML", {Control("dnHelpPopupMail")}), com::S_OK);
    EXPECT_NE(std::get<std::string>(result).find("cmdHelpTopics"), std::string::npos);
    ASSERT_EQ(Call("getsingleitemvisibity", {Control("cmdExportPDF")}), com::S_OK);
    EXPECT_EQ(result, com::DispValue(true));
    ASSERT_EQ(Call("GetMultipleItemsVisibity", {Control("cmdExportPDF_multi")}), com::S_OK);
    EXPECT_EQ(result, com::DispValue(false));
    ASSERT_EQ(Call("fncBuildUI", {std::string("Task")}), com::S_OK);
    EXPECT_NE(std::get<std::string>(result).find("TabTask"), std::string::npos);
    ASSERT_EQ(Call("GetMultipleItemsContextMenu", {}), com::S_OK);
    EXPECT_NE(std::get<std::string>(result).find("dnExportPopupContextMulti"), std::string::npos);
    ASSERT_EQ(Call("getImages", {std::string("x")}), com::S_OK);
    EXPECT_EQ(result, com::DispValue());
}

TEST_F(CallByNameTest, TheLoadCallbackKeepsTheRibbon) {
    auto ribbon = std::make_shared<ribbon::SimRibbonUI>();
    ASSERT_EQ(Call("OnLoad", {com::ObjectPtr(ribbon)}), com::S_OK);
    EXPECT_EQ(addin.objRibbonUI, ribbon);
}

TEST_F(CallByNameTest, AnActionRunsTheCommandOfItsId) {
    ASSERT_EQ(Call("SubExecuteAction", {Control("cmdNothing")}), com::S_OK);
    EXPECT_EQ(Prompts(), std::vector<std::string>{"cmdNothing - Not Implemented"});
}

TEST_F(CallByNameTest, CallsItCannotTakeAreRefusedWithoutAnError) {
    EXPECT_EQ(Call("NoSuchCallback", {}), com::DISP_E_UNKNOWNNAME);
    EXPECT_EQ(Call("GetContentXML", {}), com::DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(Call("GetContentXML", {std::string("dnHelpPopup")}), com::DISP_E_TYPEMISMATCH);
    EXPECT_EQ(Call("OnLoad", {Control("notARibbon")}), com::DISP_E_TYPEMISMATCH);
    EXPECT_TRUE(responder.boxes.empty());
    EXPECT_FALSE(reported());
}

// The menu's content fails back to Outlook, which shows an empty menu: the user gets no box.
TEST_F(CallByNameTest, AContentCallbackThatFailsTellsOutlookAndShowsNothing) {
    EXPECT_EQ(Call("GetContentXML", {com::DispValue()}), com::DISP_E_EXCEPTION);
    EXPECT_EQ(error.number, errnum::ObjectNotSet);
    EXPECT_TRUE(responder.boxes.empty());
    EXPECT_FALSE(reported());
}

// An export after the shutdown finds no Outlook and does nothing; an id of no command still says so.
TEST_F(CallByNameTest, AnExportAfterShutdownDoesNothing) {
    exporter->OnBeginShutdown(custom);
    ASSERT_EQ(Call("SubExecuteAction", {Control("cmdExportPDF_multi")}), com::S_OK);
    EXPECT_TRUE(responder.boxes.empty());
    ASSERT_EQ(Call("SubExecuteAction", {Control("cmdNothing")}), com::S_OK);
    EXPECT_EQ(Prompts(), std::vector<std::string>{"cmdNothing - Not Implemented"});
    EXPECT_FALSE(reported());
}

}  // namespace
}  // namespace pw
