#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "export/AutomationForm.h"
#include "export/FolderMonitoring.h"
#include "export/MonitoringFolders.h"
#include "platform/registry/FileRegistry.h"
#include "platform/safemapi/SimSafeMapi.h"
#include "tests/export/ExportBed.h"
#include "tests/support/CaseName.h"

namespace pw {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

constexpr const char* kInboxPath = "\\\\Mailbox - Anna Berg\\Inbox";
constexpr const char* kOrdersPath = "\\\\Mailbox - Anna Berg\\Inbox\\Orders";
constexpr const char* kTab = "\t";

// The automation form over a simulated Outlook and the settings' list; the address book asks the
// test's responder.
class AutomationFormTest : public test::ExportBed {
protected:
    AutomationFormTest() {
        safemapi::RegisterSimSafeMapi(activation, &runtime);
        so.registry = registry::MakeFileRegistry(profile.path());
        settings().objMonitoredFolders = std::make_shared<cMonitoredFolders>(so);
        fs::create_directories(profile.path() / "Stores" / kInbox / "Orders");
        fs::create_directories(profile.path() / "Stores" / "Mailbox - Carl Dane" / "Inbox");
        StartOutlook();
    }

    // Three records as the registry's text holds them: a folder as PDF, a mailbox as DOC, one of a
    // format index no form offers.
    void ThreeRecords() {
        settings().objMonitoredFolders->FromString(
            std::string(kInboxPath) + kTab + "0" + kTab + "/archive" + kTab + "0" + kTab + "4" + kTab + "1" + kTab +
            "Inbox.pdf" + kTab + "0\r\n" + "Carl Dane" + kTab + "-1" + kTab + "/tickets" + kTab + "2" + kTab + "1" +
            kTab + "0" + kTab + kTab + "1\r\n" + kOrdersPath + kTab + "0" + kTab + "/orders" + kTab + "12" + kTab +
            "3" + kTab + "-1" + kTab + "Orders.pdf" + kTab + "-1");
    }

    forms::Control& c(const std::string& name) { return form.control(name); }
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        for (const auto& row : c("lvFolders").ListItems)
            rows.push_back(row.Text + " " + row.SmallIcon + " " + (row.SubItems.empty() ? "?" : row.SubItems[0]));
        return rows;
    }
    void ChooseFormat(int index) {
        c("cmbFormat").ListIndex = index;
        c("cmbFormat").Click();
    }
    void PickFolder(const std::string& path) {
        responder.pickOutlookFolder(path);
        c("cmdPickFolder").Click();
    }
    void PickMailbox(std::vector<forms::AddressBookEntry> entries) {
        responder.pickAddresses(std::move(entries));
        c("optFolder(0)").Click();
        c("cmdPickMailbox").Click();
    }
    std::vector<std::string> LiveKeys() { return settings().objMonitoredFolders->dicList.Keys(); }

    AutomationForm form{so};
};

TEST_F(AutomationFormTest, OpeningListsTheMonitoredFoldersWithTheirShortFormatNames) {
    ThreeRecords();
    form.Load();
    EXPECT_EQ(form.Caption, "Automatic Export");
    EXPECT_THAT(c("lvFolders").ColumnHeaders, ElementsAre("Path", "Document Type"));
    EXPECT_THAT(Rows(), ElementsAre(std::string(kInboxPath) + " publicfolder PDF", "Carl Dane mailbox DOC",
                                    std::string(kOrdersPath) + " publicfolder "));
    EXPECT_THAT(c("cmbFormat").List,
                ElementsAre("Adobe Portable Document (PDF)", "Paper Specification Document (XPS)",
                            "Microsoft Word 97 Document (DOC)", "Microsoft Word 2007 Document (DOCX)",
                            "Microsoft Rich Text (RTF)", "Microsoft Web Archive (MHT)", "Filtered Web page (HTM)",
                            "Open Document (ODT)"));
    EXPECT_EQ(c("cmbFormat").ListIndex, -1);
    // The settings frame is hidden and the list sits 8 pixels below the new-folder frame.
    EXPECT_FALSE(c("frameNew").Visible);
    EXPECT_FALSE(form.Shows(c("txtDestinationFolder")));
    EXPECT_FALSE(form.Shows(c("optNaming(0)")));
    EXPECT_TRUE(form.Shows(c("lvFolders")));
    EXPECT_EQ(c("frameFolders").Top, 120 + 1215 + 8 * 15);
    EXPECT_EQ(form.Height, c("frameFolders").Top + 2655 + 32 * 15);
    EXPECT_EQ(c("cmdAddFolder").Caption, "Confirm && Add Folder >>");
    EXPECT_EQ(c("lblConfirm").Caption, "Click 'Confirm' to add this folder/mailbox");
    EXPECT_EQ(c("optFolder(1)").Value, 1);
    EXPECT_EQ(c("optNaming(0)").Value, 1);
}

TEST_F(AutomationFormTest, ExitDropsTheWorkingCopyAndTheSettingsKeepTheirList) {
    ThreeRecords();
    responder.onForm([&](forms::Form&) {
        c("lvFolders").ClickItem(1);
        c("cmdRemoveFolder").Click();
        EXPECT_EQ(Rows().size(), 2u);
        c("cmdCancel").Click();
    });
    form.Show(forms::ShowMode::Modal);
    EXPECT_FALSE(form.Loaded());
    EXPECT_THAT(LiveKeys(), ElementsAre(kInboxPath, "Carl Dane", kOrdersPath));
    EXPECT_EQ(form.objMonitoredFolders->dicList.Count(), 2);
}

TEST_F(AutomationFormTest, AddingAPathAlreadyListedUpdatesItAndMovesItToTheEnd) {
    ThreeRecords();
    form.Load();
    c("lvFolders").ClickItem(0);
    EXPECT_EQ(c("cmdAddFolder").Caption, "Update the changes >>");
    EXPECT_EQ(c("lblConfirm").Caption, "Click 'Update' to save the settings for this folder/mailbox");
    EXPECT_TRUE(c("frameNew").Visible);
    c("txtDestinationFolder").Type("/archive/2024");
    c("cmdAddFolder").Click();
    EXPECT_THAT(Rows(), ElementsAre("Carl Dane mailbox DOC", std::string(kOrdersPath) + " publicfolder ",
                                    std::string(kInboxPath) + " publicfolder PDF"));
    const auto updated = form.objMonitoredFolders->dicList.Item(kInboxPath);
    EXPECT_EQ(updated->strDestinationFolder, "/archive/2024");
    EXPECT_EQ(updated->blnSinglePDF, 1);
    EXPECT_EQ(updated->strSinglePDFName, "Inbox.pdf");
    EXPECT_FALSE(c("frameNew").Visible);
    // The live list is not the form's.
    EXPECT_EQ(settings().objMonitoredFolders->dicList.Item(kInboxPath)->strDestinationFolder, "/archive");
}

// A record as odd values leave it: flags of -1 and a format no form offers load as monitoring
// reads them, and every input of the entry clicked before is replaced.
TEST_F(AutomationFormTest, AnOddRecordLoadsAsMonitoringReadsIt) {
    ThreeRecords();
    form.Load();
    c("lvFolders").ClickItem(1);
    c("lvFolders").ClickItem(2);
    EXPECT_EQ(c("txtSelectedFolder").Text, kOrdersPath);
    EXPECT_EQ(c("txtSelectedFolder").Tag, "publicfolder");
    EXPECT_EQ(c("cmbFormat").ListIndex, 2);
    EXPECT_EQ(c("chkOverwrite").Value, 1);
    EXPECT_EQ(c("chkSinglePDFFile").Value, 1);
    EXPECT_EQ(c("optNaming(3)").Value, 1);
    // Not a PDF: its naming scheme shows, its PDF options do not.
    EXPECT_TRUE(c("FrameNamingScheme").Visible);
    EXPECT_FALSE(c("FramePDFAppend").Visible);
    EXPECT_TRUE(form.Shows(c("chkOverwrite")));
    EXPECT_FALSE(form.Shows(c("txtPDFFileName")));
    EXPECT_FALSE(reported());
    c("lvFolders").ClickItem(0);
    EXPECT_TRUE(c("FramePDFAppend").Visible);
    EXPECT_FALSE(c("FrameNamingScheme").Visible);
    EXPECT_TRUE(form.Shows(c("txtPDFFileName")));
    EXPECT_FALSE(form.Shows(c("chkOverwrite")));
    EXPECT_EQ(c("chkOverwrite").Value, 0);
}

struct ProposalCase {
    const char* name;
    bool mailbox;
    const char* selected;
    const char* tag;
    const char* proposal;
};

void PrintTo(const ProposalCase& c, std::ostream* os) {
    *os << std::boolalpha << "mailbox=" << c.mailbox << " selected=" << test::Quoted(c.selected) << " tag=" << test::Quoted(c.tag)
        << " proposal=" << test::Quoted(c.proposal);
}

class ProposalTest : public AutomationFormTest, public testing::WithParamInterface<ProposalCase> {};

TEST_P(ProposalTest, TickingASinglePdfProposesTheFoldersLastName) {
    const auto& p = GetParam();
    form.Load();
    if (p.mailbox) PickMailbox({{"Carl Dane", "EX", "/o=Example/cn=Recipients/cn=cdane", "carl.dane@example.org"}});
    else PickFolder(kOrdersPath);
    EXPECT_EQ(c("txtSelectedFolder").Text, p.selected);
    EXPECT_EQ(c("txtSelectedFolder").Tag, p.tag);
    EXPECT_TRUE(c("frameNew").Visible);
    ChooseFormat(0);
    c("chkSinglePDFFile").Click();
    EXPECT_EQ(c("txtPDFFileName").Text, p.proposal);
    EXPECT_TRUE(c("txtPDFFileName").Enabled);
    EXPECT_FALSE(c("FrameNamingScheme").Visible);
    c("txtPDFFileName").Type("Mine.pdf");
    c("chkUseFolderName").Click();
    EXPECT_EQ(c("txtPDFFileName").Text, p.proposal);
}

INSTANTIATE_TEST_SUITE_P(Picks, ProposalTest,
                         testing::Values(ProposalCase{"Folder", false, kOrdersPath, "publicfolder", "Orders.pdf"},
                                         ProposalCase{"Mailbox", true, "Carl Dane", "mailbox", ".pdf"}),
                         ::pw::test::CaseName());

TEST_F(AutomationFormTest, PickingAFolderAsksOutlookAndSwitchesToTheConfirmWording) {
    form.Load();
    PickFolder(kInboxPath);
    ASSERT_EQ(responder.pickRequests.size(), 1u);
    EXPECT_EQ(c("lblConfirm").Caption, "Click 'Confirm' to add this folder/mailbox to the monitored list");
    // A cancelled pick clears the inputs and hides the settings.
    responder.pickOutlookFolder(std::nullopt);
    c("cmdPickFolder").Click();
    EXPECT_EQ(c("txtSelectedFolder").Text, "");
    EXPECT_FALSE(c("frameNew").Visible);
}

TEST_F(AutomationFormTest, OnlyAnExchangeUserCanBePickedAsAMailbox) {
    form.Load();
    PickMailbox({{"Jo Public", "SMTP", "jo@example.net", "jo@example.net"}});
    EXPECT_EQ(c("txtSelectedFolder").Text, "");
    EXPECT_EQ(c("txtSelectedFolder").Tag, "");
    EXPECT_FALSE(c("frameNew").Visible);
    ASSERT_EQ(responder.addressBookRequests.size(), 1u);
    const auto& request = responder.addressBookRequests[0];
    EXPECT_EQ(request.title, "Select a mailbox");
    EXPECT_TRUE(request.oneAddress);
    EXPECT_TRUE(request.forceResolution);
    EXPECT_EQ(request.toLabel, "Add");
    EXPECT_TRUE(c("cmdPickMailbox").Visible);
    EXPECT_FALSE(c("cmdPickFolder").Visible);
}

TEST_F(AutomationFormTest, AMissingSafeObjectLibraryIsToldOnceAndLeavesTheAddInStanding) {
    safemapi::UnregisterSimSafeMapi(activation);
    int terminations = 0;
    so.Terminate = [&] { ++terminations; };
    form.Show(forms::ShowMode::Modeless);
    PickMailbox({});
    PickMailbox({});
    EXPECT_EQ(responder.boxes.size(), 1u);
    EXPECT_EQ(terminations, 0);
    EXPECT_TRUE(form.Loaded());
    EXPECT_EQ(c("txtSelectedFolder").Text, "");
    EXPECT_TRUE(responder.addressBookRequests.empty());
}

struct CheckCase {
    const char* name;
    const char* destination;
    bool singlePdf;
    const char* message;  // empty: the entry is added
};

void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << std::boolalpha << "destination=" << test::Quoted(c.destination) << " singlePdf=" << c.singlePdf
        << " message=" << test::Quoted(c.message);
}

class AddCheckTest : public AutomationFormTest, public testing::WithParamInterface<CheckCase> {};

TEST_P(AddCheckTest, TheInputsAreCheckedBeforeTheEntryIsAdded) {
    const auto& p = GetParam();
    form.Load();
    PickFolder(kOrdersPath);
    ChooseFormat(0);
    c("txtDestinationFolder").Type(p.destination);
    if (p.singlePdf) {
        c("chkSinglePDFFile").Click();
        c("txtPDFFileName").Type("");
    }
    c("cmdAddFolder").Click();
    if (*p.message == '\0') {
        EXPECT_TRUE(responder.boxes.empty());
        EXPECT_EQ(Rows().size(), 1u);
        return;
    }
    ASSERT_EQ(responder.boxes.size(), 1u);
    EXPECT_EQ(responder.boxes[0].prompt, p.message);
    EXPECT_EQ(responder.boxes[0].icon(), forms::vbCritical);
    EXPECT_EQ(responder.boxes[0].title, "Parchwise for Outlook");
    EXPECT_TRUE(Rows().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, AddCheckTest,
    testing::Values(CheckCase{"Complete", "/orders", false, ""},
                    CheckCase{"NoDestination", "", false, "Please specify a valid folder to save the documents!"},
                    CheckCase{"NoSinglePdfName", "/orders", true, "Please enter a file name for single PDF option!"}),
    ::pw::test::CaseName());

TEST_F(AutomationFormTest, ChoosingAFormatShowsTheFramesThatApply) {
    form.Load();
    PickFolder(kOrdersPath);
    ChooseFormat(0);
    c("chkSinglePDFFile").Click();
    ChooseFormat(0);
    EXPECT_FALSE(c("FrameNamingScheme").Visible);
    EXPECT_TRUE(c("FramePDFAppend").Visible);
    ChooseFormat(3);
    EXPECT_TRUE(c("FrameNamingScheme").Visible);
    EXPECT_FALSE(c("FramePDFAppend").Visible);
}

TEST_F(AutomationFormTest, SavingWithNoEntriesLeftStoresAnEmptyListAndHooksNothing) {
    ThreeRecords();
    subMonitorFolders(so);
    ASSERT_EQ(so.colMonitoringFolders->Count(), 3);
    responder.onForm([&](forms::Form&) {
        for (int i = 0; i < 3; ++i) {
            c("lvFolders").ClickItem(0);
            c("cmdRemoveFolder").Click();
        }
        c("cmdSave").Click();
    });
    form.Show(forms::ShowMode::Modal);
    EXPECT_FALSE(form.Loaded());
    EXPECT_EQ(settings().objMonitoredFolders, form.objMonitoredFolders);
    EXPECT_FALSE(so.colMonitoringFolders);
    cSettings stored(so);
    stored.ReadSettings();
    ASSERT_TRUE(stored.objMonitoredFolders);
    EXPECT_EQ(stored.objMonitoredFolders->dicList.Count(), 0);
}

TEST_F(AutomationFormTest, SavingHooksTheNewEntries) {
    responder.onForm([&](forms::Form&) {
        PickFolder(kOrdersPath);
        ChooseFormat(3);
        c("txtDestinationFolder").Type("/orders");
        c("optNaming(4)").Click();
        c("chkOverwrite").Click();
        c("cmdAddFolder").Click();
        c("cmdSave").Click();
    });
    form.Show(forms::ShowMode::Modal);
    ASSERT_TRUE(so.colMonitoringFolders);
    EXPECT_EQ(so.colMonitoringFolders->Keys(), std::vector<std::string>{kOrdersPath});
    cSettings stored(so);
    stored.ReadSettings();
    EXPECT_EQ(stored.objMonitoredFolders->ToString(),
              std::string(kOrdersPath) + kTab + "0" + kTab + "/orders" + kTab + "3" + kTab + "4" + kTab + "0" + kTab +
                  kTab + "1");
}

}  // namespace
}  // namespace pw
