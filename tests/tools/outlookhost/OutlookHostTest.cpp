#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "addin/InProcServer.h"
#include "platform/registry/FileRegistry.h"
#include "tests/support/FakeLauncher.h"
#include "tests/support/ItemStore.h"
#include "tests/support/ManualClock.h"
#include "tests/support/ScopedTempDir.h"
#include "tools/outlookhost/DesktopResponder.h"
#include "tools/outlookhost/OutlookHost.h"

namespace pw::host {
namespace {

namespace fs = std::filesystem;

// The add-in library, linked into the test instead of loaded from its file: the same entry points.
class InProcessLoader final : public LibraryLoader {
public:
    explicit InProcessLoader(std::string path) : path_(std::move(path)), server_(path_) {}

    std::shared_ptr<InProcLibrary> Load(const std::string& path) override {
        if (path != path_) throw Err(errnum::FileNotFound, "cannot load", path);
        auto library = std::make_shared<InProcLibrary>();
        library->path = path;
        library->DllRegisterServer = [this](const com::ProcessServices* s) { return server_.RegisterServer(*s); };
        library->DllUnregisterServer = [this](const com::ProcessServices* s) { return server_.UnregisterServer(*s); };
        library->DllGetClassObject = [this](const char* clsid, const com::ProcessServices* s,
                                            std::shared_ptr<com::ClassFactory>* factory) {
            return server_.GetClassObject(clsid, *s, factory);
        };
        library->DllCanUnloadNow = [this] { return server_.CanUnloadNow(); };
        return library;
    }

    InProcServer& server() { return server_; }

private:
    std::string path_;
    InProcServer server_;
};

constexpr const char* kInbox = "Mailbox/Inbox";

class OutlookHostTest : public testing::Test {
protected:
    OutlookHostTest() {
        test::PutItem(profile.path(), kInbox, "a.eml", test::ItemText("IPM.Note", "Alpha"));
        test::PutItem(profile.path(), kInbox, "b.eml", test::ItemText("IPM.Note", "Beta"));
        test::PutItem(profile.path(), kInbox, "t.eml", test::ItemText("IPM.Task", "Gamma"));
        // The executable lies beside the library, as it is installed.
        std::ofstream(own.file("QLXParchwise")).put('\n');
    }

    OutlookHost& Start(const std::string& version = "16.0.0.10000") {
        host = std::make_unique<OutlookHost>(HostOptions{profile.path(), version}, services, loader, out);
        host->Start();
        return *host;
    }

    std::string Printed() const { return out.str(); }
    bool Printed(const std::string& line) const { return out.str().find(line) != std::string::npos; }

    // The argument texts the processing executable was started with.
    std::vector<std::string> Started() const {
        std::vector<std::string> lines;
        for (const auto& call : launcher->calls_) {
            if (call.kind != "Spawn") continue;
            std::string line;
            for (const auto& arg : call.args) line += (line.empty() ? "" : " ") + arg;
            lines.push_back(line);
        }
        return lines;
    }

    test::ScopedTempDir profile, own, temp;
    std::ostringstream out;
    DesktopResponder desktop{out};
    test::ManualClock clock;
    std::shared_ptr<test::FakeLauncher> launcher = std::make_shared<test::FakeLauncher>();
    com::ProcessServices services{registry::MakeFileRegistry(profile.path()), desktop, clock, {}, launcher,
                                  temp.path().string()};
    std::string library = own.file("QLXParchwise.so");
    InProcessLoader loader{library};
    std::unique_ptr<OutlookHost> host;
};

TEST_F(OutlookHostTest, AnUnregisteredAddInIsNotLoaded) {
    Start();
    EXPECT_TRUE(host->AddIns().AddIns().empty());
    EXPECT_TRUE(Printed("No add-in is registered to load at start in " + (profile.path() / "registry.reg").string() +
                        ": register the add-in first with --register <folder>/QLXParchwise.so\n"));
    EXPECT_EQ(host->RibbonXml("Microsoft.Outlook.Explorer"), "");
    host->ShowFolder(kInbox);
    EXPECT_FALSE(host->Click("cmdExportPDF"));
    EXPECT_TRUE(Printed("No button cmdExportPDF on the ribbon or the command bars of the active window; it shows none\n"));
}

TEST_F(OutlookHostTest, ARegisteredAddInLoadsAndGivesItsExplorerRibbon) {
    ASSERT_EQ(loader.Load(library)->DllRegisterServer(&services), com::S_OK);
    Start();
    ASSERT_EQ(host->AddIns().AddIns().size(), 1u);
    EXPECT_TRUE(Printed("Loaded add-in Parchwise.QLXFileExporter from " + library));
    EXPECT_FALSE(Printed("No add-in is registered"));
    EXPECT_NE(host->RibbonXml("Microsoft.Outlook.Explorer").find("PWXExplorerMail"), std::string::npos);
}

// Outlook runs once per profile: a second one says so before it loads anything.
TEST_F(OutlookHostTest, ASecondOutlookOnTheProfileStartsNothingUntilTheFirstQuits) {
    ASSERT_EQ(loader.Load(library)->DllRegisterServer(&services), com::S_OK);
    Start();
    std::ostringstream secondOut;
    OutlookHost second(HostOptions{profile.path(), "16.0.0.10000"}, services, loader, secondOut);
    try {
        second.Start();
        ADD_FAILURE() << "a second Outlook started on the profile";
    } catch (const Err& err) {
        EXPECT_NE(err.description().find("Outlook is already running on the profile " + profile.path().string()),
                  std::string::npos)
            << err.description();
    }
    EXPECT_FALSE(second.Running());
    EXPECT_TRUE(second.AddIns().AddIns().empty());
    EXPECT_EQ(secondOut.str(), "");

    host->Stop();
    OutlookHost third(HostOptions{profile.path(), "16.0.0.10000"}, services, loader, secondOut);
    third.Start();
    EXPECT_EQ(third.AddIns().AddIns().size(), 1u);
}

TEST_F(OutlookHostTest, AnEntryThatDoesNotLoadAtStartIsLeftAlone) {
    ASSERT_EQ(loader.Load(library)->DllRegisterServer(&services), com::S_OK);
    registry::HKEY key{};
    ASSERT_EQ(services.registry->RegCreateKeyW(registry::HKEY_CURRENT_USER, std::string(kOutlookAddIns) +
                                                   "\\Parchwise.QLXFileExporter", &key), registry::ERROR_SUCCESS);
    const std::uint8_t two[] = {2, 0, 0, 0};
    services.registry->RegSetValueExW(key, "LoadBehavior", 0, registry::REG_DWORD, two, 4);
    services.registry->RegCloseKey(key);
    Start();
    EXPECT_TRUE(host->AddIns().AddIns().empty());
}

TEST_F(OutlookHostTest, ClickingTheExportOfASelectedMailSavesItAndStartsTheExecutable) {
    ASSERT_EQ(loader.Load(library)->DllRegisterServer(&services), com::S_OK);
    Start();
    host->ShowFolder(kInbox);
    host->Select({"Beta"});
    desktop.Add(Answer{Answer::Kind::File, (fs::path(temp.path()) / "Beta.pdf").string()});
    EXPECT_TRUE(host->Click("cmdExportPDF"));
    EXPECT_TRUE(Printed("Click cmdExportPDF in dnExportPopupMail"));
    EXPECT_TRUE(Printed("Save dialog \"Save As\", types \"Portable Document (*.pdf)|*.pdf\" -> "));
    ASSERT_EQ(Started().size(), 1u);
    EXPECT_NE(Started()[0].find(" 17 0"), std::string::npos) << Started()[0];
    EXPECT_NE(Started()[0].find("Beta"), std::string::npos) << Started()[0];
}

TEST_F(OutlookHostTest, RowsTheAddInHidesCannotBeClicked) {
    ASSERT_EQ(loader.Load(library)->DllRegisterServer(&services), com::S_OK);
    Start();
    host->ShowFolder(kInbox);
    host->Select({"Beta"});
    EXPECT_FALSE(host->Click("dnExportPopupMail/cmdExportPDF_multi"));
    EXPECT_TRUE(Printed("cmdExportPDF_multi in dnExportPopupMail is not shown now"));
    EXPECT_FALSE(host->Click("dnExportPopupMail"));
    EXPECT_TRUE(Started().empty());
}

// An id that is not there lists those that are, by where they are, as the selection shows them.
TEST_F(OutlookHostTest, AnUnknownButtonListsTheButtonsShownNow) {
    ASSERT_EQ(loader.Load(library)->DllRegisterServer(&services), com::S_OK);
    Start();
    host->ShowFolder(kInbox);
    host->Select({"Beta"});
    EXPECT_FALSE(host->Click("cmdNoSuchButton"));
    EXPECT_TRUE(Printed("No button cmdNoSuchButton on the ribbon or the command bars of the active window; the buttons "
                        "it shows (a menu's row as MENU/ID):\n"));
    EXPECT_TRUE(Printed("\n  group PWXExplorerMail: cmdAddToExistingPDFMail, cmdSettingsMail, cmdAutomationMail\n"));
    EXPECT_TRUE(Printed("\n  menu dnExportPopupMail: cmdExportPDF, cmdExportXPS, "));
    EXPECT_TRUE(Printed("\n  context menu ContextMenuMailItem: cmdExportPDFMail, "));
    // The rows for several items are hidden while one is selected; the hidden bar offers nothing.
    EXPECT_FALSE(Printed("cmdExportPDF_multi"));
    EXPECT_FALSE(Printed("bar \""));
    EXPECT_TRUE(Started().empty());
}

// The add-in follows the selection of the main window: with two items selected the ribbon's menus
// offer the several-item rows instead of the one-item rows.
TEST_F(OutlookHostTest, TheRibbonsMenusFollowTheSelection) {
    ASSERT_EQ(loader.Load(library)->DllRegisterServer(&services), com::S_OK);
    Start();
    host->ShowFolder(kInbox);
    const int invalidations = host->Ribbon().Invalidations();
    host->Select({"Alpha", "Beta"});
    EXPECT_EQ(host->Ribbon().Invalidations(), invalidations + 1);
    EXPECT_FALSE(host->Click("dnExportPopupMail/cmdExportPDF"));
    EXPECT_TRUE(Printed("cmdExportPDF in dnExportPopupMail is not shown now"));
    // Shown now; the save dialog it asks for is cancelled.
    EXPECT_TRUE(host->Click("dnExportPopupMail/cmdExportMergeAllPDF"));
    EXPECT_TRUE(Started().empty());
}

TEST_F(OutlookHostTest, AnOpenItemShowsTheRibbonOfItsKind) {
    ASSERT_EQ(loader.Load(library)->DllRegisterServer(&services), com::S_OK);
    Start();
    host->ShowFolder(kInbox);
    host->Open("Gamma");
    EXPECT_EQ(host->ActiveRibbonId(), "Microsoft.Outlook.Task");
    EXPECT_NE(host->RibbonXml("Microsoft.Outlook.Task").find("TabTask"), std::string::npos);
    desktop.Add(Answer{Answer::Kind::File, (fs::path(temp.path()) / "Gamma.rtf").string()});
    EXPECT_TRUE(host->Click("menuExport/cmdExportRTF"));
    ASSERT_EQ(Started().size(), 1u);
    EXPECT_NE(Started()[0].find(" 6 0"), std::string::npos) << Started()[0];
}

TEST_F(OutlookHostTest, Outlook2007HasNoExplorerRibbonAndAnOlderOneGetsTheAddInsMessage) {
    ASSERT_EQ(loader.Load(library)->DllRegisterServer(&services), com::S_OK);
    Start("12.0.0.6423");
    EXPECT_EQ(host->ActiveRibbonId(), "");
    host->Stop();
    Start("11.0.0.8312");
    EXPECT_TRUE(Printed("Message box \"Parchwise for Outlook\": This add-in does not support this particular Outlook "
                        "version! / You need Outlook 2007 or later version to proceed. /  / Uninstall this add-in via "
                        "your control panel. -> ok"));
}

// Outlook 2007's main window has the add-in's command bar instead of a ribbon.
TEST_F(OutlookHostTest, UnderOutlook2007TheBarIsPrintedAndItsPopupRowsExport) {
    ASSERT_EQ(loader.Load(library)->DllRegisterServer(&services), com::S_OK);
    Start("12.0.0.6423");
    host->ShowFolder(kInbox);
    host->Select({"Beta"});
    host->PrintBars();
    EXPECT_TRUE(Printed("Command bar \"Parchwise\" on \"Inbox - Microsoft Outlook\": shown, docked top, row 3"));
    EXPECT_TRUE(Printed("\n  | Export... >\n        As Adobe Portable document (*.pdf)\n"));
    EXPECT_TRUE(Printed("\n      | Merge all items to a single Adobe Portable document (*.pdf)  (hidden)\n"));
    EXPECT_TRUE(Printed("\n     Parchwise   (greyed)\n"));

    desktop.Add(Answer{Answer::Kind::File, (fs::path(temp.path()) / "Beta.pdf").string()});
    EXPECT_TRUE(host->Click("Export.../As Adobe Portable document (*.pdf)"));
    EXPECT_TRUE(Printed("Click Export.../As Adobe Portable document (*.pdf) on the bar \"Parchwise\""));
    ASSERT_EQ(Started().size(), 1u);
    EXPECT_NE(Started()[0].find(" 17 0"), std::string::npos) << Started()[0];
    EXPECT_NE(Started()[0].find("Beta"), std::string::npos) << Started()[0];
}

TEST_F(OutlookHostTest, BarControlsTheUserCannotReachAreNotClicked) {
    ASSERT_EQ(loader.Load(library)->DllRegisterServer(&services), com::S_OK);
    Start("12.0.0.6423");
    host->ShowFolder(kInbox);
    host->Select({"Beta"});
    EXPECT_FALSE(host->Click("Export.../Merge all items to a single Adobe Portable document (*.pdf)"));
    EXPECT_TRUE(Printed("is not shown now"));
    EXPECT_FALSE(host->Click(" Parchwise "));
    EXPECT_FALSE(host->Click("Export..."));
    EXPECT_TRUE(Printed("Export... is a menu"));
    EXPECT_FALSE(host->Click("Export.../As Nothing"));
    EXPECT_TRUE(Printed("No button Export.../As Nothing on the ribbon or the command bars of the active window"));
    EXPECT_TRUE(Printed("\n  bar \"Parchwise\": Add To existing PDF... | Settings | Automation\n"));
    EXPECT_TRUE(Printed("\n  menu Export... on the bar \"Parchwise\": As Adobe Portable document (*.pdf) | "));
    EXPECT_FALSE(Printed("| Merge all items to a single Adobe Portable document (*.pdf)"));
    host->Stop();
    // Under later versions the bar is there but hidden: nothing on it can be clicked.
    Start();
    host->ShowFolder(kInbox);
    host->Select({"Beta"});
    EXPECT_FALSE(host->Click("Export.../As Adobe Portable document (*.pdf)"));
    EXPECT_TRUE(Started().empty());
}

TEST_F(OutlookHostTest, AfterOutlookQuitsNothingOfTheLibraryIsAlive) {
    ASSERT_EQ(loader.Load(library)->DllRegisterServer(&services), com::S_OK);
    Start();
    host->ShowFolder(kInbox);
    host->Select({"Alpha", "Beta"});
    EXPECT_EQ(host->MenuXml("dnHelpPopupMail").value_or("").find("cmdAbout") != std::string::npos, true);
    host->Stop();
    EXPECT_EQ(loader.server().CanUnloadNow(), com::S_OK);
    EXPECT_FALSE(Printed("still has objects alive"));
    EXPECT_TRUE(Printed("Outlook quit"));
}

TEST_F(OutlookHostTest, TheRibbonOpensTheSettingsAndTheAboutDialogs) {
    ASSERT_EQ(loader.Load(library)->DllRegisterServer(&services), com::S_OK);
    Start();
    host->ShowFolder(kInbox);
    host->Select({"Alpha"});
    // The key also holds the command bar's place, saved whenever the bar is rebuilt: a value of the
    // settings tells.
    const auto settingsStored = [&] {
        registry::HKEY key{};
        if (services.registry->RegOpenKeyExW(registry::HKEY_CURRENT_USER, "Software\\Brackwater\\RVN", 0,
                                             registry::KEY_READ, &key) != registry::ERROR_SUCCESS)
            return false;
        registry::DWORD type = 0, size = 0;
        const bool stored = services.registry->RegQueryValueExW(key, "PaperSize", nullptr, &type, nullptr, &size) ==
                            registry::ERROR_SUCCESS;
        services.registry->RegCloseKey(key);
        return stored;
    };
    ASSERT_FALSE(settingsStored());

    desktop.Add(Answer{Answer::Kind::FormClick, "cmdSave"});
    EXPECT_TRUE(host->Click("cmdSettingsMail"));
    EXPECT_TRUE(Printed("Form \"Settings\""));
    EXPECT_TRUE(Printed("-> click cmdSave"));
    EXPECT_TRUE(settingsStored());

    desktop.Add(Answer{Answer::Kind::FormClick, "cmdOK"});
    EXPECT_TRUE(host->Click("dnHelpPopupMail/cmdAbout"));
    EXPECT_TRUE(Printed("Form \"About\"\n  Label1 (label): PDF/XPS Parchwise\n  lblBuild (label): Build "));
    EXPECT_TRUE(Printed("\n  cmdSystemInfo (button): System Info\n  cmdOK (button): OK\n  -> click cmdOK\n"));
    EXPECT_TRUE(Started().empty());
}

// The batch form's warning is a label it shows: printed after the click that raised it.
TEST_F(OutlookHostTest, AWarningAFormShowsIsPrintedAfterTheClick) {
    ASSERT_EQ(loader.Load(library)->DllRegisterServer(&services), com::S_OK);
    Start();
    host->ShowFolder(kInbox);
    host->Select({"Alpha", "Beta"});
    desktop.Add(Answer{Answer::Kind::FormClick, "cmdProcess"});
    desktop.Add(Answer{Answer::Kind::FormClick, "cmdExit"});
    EXPECT_TRUE(host->Click("dnExportPopupMail/cmdExportPDF_multi"));
    EXPECT_TRUE(Printed("Form \"Batch Export\"\n  Label1 (label): Specify the destination folder to save all the "
                        "documents\n  txtDestinationFolder (text box): \"\"\n"));
    EXPECT_TRUE(Printed("\n  -> click cmdProcess\n  lblWarning (label): Please specify a destination folder!\n"
                        "  -> click cmdExit\n"));
    EXPECT_TRUE(Started().empty());
}

// The automation form's list shows its columns, and a folder added to it shows its format's short name.
TEST_F(OutlookHostTest, TheAutomationFormListsItsFoldersUnderTheirColumns) {
    ASSERT_EQ(loader.Load(library)->DllRegisterServer(&services), com::S_OK);
    Start();
    host->ShowFolder(kInbox);
    const std::vector<std::string> answers{"click=cmdPickFolder", "outlook-folder=\\\\Mailbox\\Inbox",
                                           "click=cmdBrowseFolder", "folder=" + temp.path().string(),
                                           "click=cmdAddFolder", "click=cmdCancel"};
    for (const std::string& answer : answers) desktop.Add(*ParseAnswer(answer));
    EXPECT_TRUE(host->Click("cmdAutomationMail"));
    EXPECT_TRUE(Printed("Form \"Automatic Export\"\n"));
    EXPECT_TRUE(Printed("\n  lvFolders (list view): columns \"Path\", \"Document Type\"; no rows\n")) << Printed();
    EXPECT_TRUE(Printed("\n  -> click cmdAddFolder\n"));
    EXPECT_TRUE(Printed("\n  lvFolders (list view): columns \"Path\", \"Document Type\"; rows \\\\Mailbox\\Inbox, PDF\n"))
        << Printed();
}

}  // namespace
}  // namespace pw::host
