#include "export/AutomationForm.h"

#include <algorithm>

#include "export/BrowseForFolder.h"
#include "export/FolderMonitoring.h"
#include "export/SafeObjectWrapper.h"
#include "platform/core/Deref.h"
#include "platform/core/IgnoreErr.h"
#include "platform/core/Procedure.h"
#include "platform/forms/OptionGroup.h"
#include "platform/safemapi/SafeMapi.h"
#include "shared/DocumentFormats.h"
#include "shared/FileNames.h"
#include "shared/OutlookAccess.h"
#include "shared/ReportedRun.h"
#include "shared/Settings.h"

namespace pw {

namespace {

using forms::ControlKind;

constexpr const char* kNamingCaptions[] = {"Subject + Received Date/Time", "Subject + Sender Name",
                                           "Subject + Current Date/Time", "Subject + Sender Email Address", "Subject"};
constexpr int kNamingOptions = 5;

constexpr const char* kConfirmLabel = "Click 'Confirm' to add this folder/mailbox";
constexpr const char* kConfirmPickedLabel = "Click 'Confirm' to add this folder/mailbox to the monitored list";
constexpr const char* kConfirmCaption = "Confirm && Add Folder >>";
constexpr const char* kUpdateLabel = "Click 'Update' to save the settings for this folder/mailbox";
constexpr const char* kUpdateCaption = "Update the changes >>";
constexpr const char* kPublicFolder = "publicfolder";
constexpr const char* kMailbox = "mailbox";

}  // namespace

AutomationForm::AutomationForm(SharedObjects& so) : Form(so.forms, "frmAuto"), so_(so) {
    Width = 9645;
    Height = 8055;

    add("FrameNewFolder", ControlKind::Frame).Move(120, 120, 7815, 1215);
    add("Label1", ControlKind::Label, "FrameNewFolder");
    add("optFolder(0)", ControlKind::OptionButton, "FrameNewFolder");
    add("optFolder(1)", ControlKind::OptionButton, "FrameNewFolder");
    add("cmdPickFolder", ControlKind::Button, "FrameNewFolder");
    add("cmdPickMailbox", ControlKind::Button, "FrameNewFolder");

    add("frameNew", ControlKind::Frame).Move(120, 1440, 7815, 3735);
    add("Label2", ControlKind::Label, "frameNew");
    add("txtSelectedFolder", ControlKind::TextBox, "frameNew");
    add("Label", ControlKind::Label, "frameNew");
    add("cmbFormat", ControlKind::ComboBox, "frameNew").Style = forms::vbComboDropdownList;
    add("Label4", ControlKind::Label, "frameNew");
    add("txtDestinationFolder", ControlKind::TextBox, "frameNew");
    add("cmdBrowseFolder", ControlKind::Button, "frameNew");
    add("FramePDFAppend", ControlKind::Frame, "frameNew");
    add("chkSinglePDFFile", ControlKind::CheckBox, "FramePDFAppend");
    add("Label3", ControlKind::Label, "FramePDFAppend");
    add("txtPDFFileName", ControlKind::TextBox, "FramePDFAppend");
    add("chkUseFolderName", ControlKind::CheckBox, "FramePDFAppend");
    add("FrameNamingScheme", ControlKind::Frame, "frameNew");
    for (int i = 0; i < kNamingOptions; ++i)
        add(forms::ArrayElement("optNaming", i), ControlKind::OptionButton, "FrameNamingScheme");
    add("chkOverwrite", ControlKind::CheckBox, "FrameNamingScheme");
    add("lblConfirm", ControlKind::Label, "frameNew");
    add("cmdAddFolder", ControlKind::Button, "frameNew");

    add("frameFolders", ControlKind::Frame).Move(120, 0, 7815, 2655);
    add("lvFolders", ControlKind::ListView, "frameFolders");
    add("cmdRemoveFolder", ControlKind::Button, "frameFolders");
    add("cmdSave", ControlKind::Button);
    add("cmdCancel", ControlKind::Button);

    for (int i = 0; i < 2; ++i) {
        control(forms::ArrayElement("optFolder", i)).OnClick = [this, i] {
            forms::OptionGroup(*this, "optFolder", 2).Select(i);
            optFolder_Click(i);
        };
    }
    control("cmdPickFolder").OnClick = [this] { cmdPickFolder_Click(); };
    control("cmdPickMailbox").OnClick = [this] { cmdPickMailbox_Click(); };
    control("cmdBrowseFolder").OnClick = [this] { cmdBrowseFolder_Click(); };
    control("cmbFormat").OnClick = [this] { cmbFormat_Click(); };
    control("chkSinglePDFFile").OnClick = [this] { chkSinglePDFFile_Click(); };
    control("chkUseFolderName").OnClick = [this] { chkUseFolderName_Click(); };
    Naming().WireClicks();
    control("cmdAddFolder").OnClick = [this] { cmdAddFolder_Click(); };
    control("lvFolders").OnItemClick = [this](int index) { lvFolders_ItemClick(index); };
    control("cmdRemoveFolder").OnClick = [this] { cmdRemoveFolder_Click(); };
    control("cmdSave").OnClick = [this] { cmdSave_Click(); };
    control("cmdCancel").OnClick = [this] { cmdCancel_Click(); };
}

void AutomationForm::Form_Load() {
    RunReported(so_, "frmAuto.Form_Load", [&](Procedure& proc) {
        proc.at(10);
        Caption = "Automatic Export";
        control("FrameNewFolder").Caption = "Specify a new Mailbox/Folder to monitor for automatic Export";
        control("Label1").Caption = "Select an option";
        control("optFolder(0)").Caption = "Mailbox";
        control("optFolder(1)").Caption = "Folder";
        forms::OptionGroup(*this, "optFolder", 2).Select(1);
        control("cmdPickFolder").Caption = "Select Folder ..";
        control("cmdPickMailbox").Caption = "Select Mailbox ..";
        control("frameNew").Caption = "Export Settings";
        control("Label2").Caption = "Selected folder/mailbox";
        control("Label").Caption = "Document format";
        control("Label4").Caption = "Save in";
        control("cmdBrowseFolder").ToolTipText = "Browse for a destination folder to save the generated documents";
        control("FramePDFAppend").Caption = "PDF Options";
        control("chkSinglePDFFile").Caption = "Maintain a single PDF file";
        control("Label3").Caption = "Specify a name for the single PDF";
        control("chkUseFolderName").Caption = "Use Folder Name";
        control("FrameNamingScheme").Caption = "Naming Scheme for output document";
        for (int i = 0; i < kNamingOptions; ++i) control(forms::ArrayElement("optNaming", i)).Caption = kNamingCaptions[i];
        Naming().Select(0);
        control("chkOverwrite").Caption = "Overwrite existing document (if any)";
        control("lblConfirm").Caption = kConfirmLabel;
        control("cmdAddFolder").Caption = kConfirmCaption;
        control("cmdAddFolder").ToolTipText = "Add or update the changes to the monitored list";
        control("frameFolders").Caption = "Monitored folders && Mailboxes (Click to display the corresponding settings)";
        control("lvFolders").ColumnHeaders = {"Path", "Document Type"};
        control("cmdRemoveFolder").ToolTipText = "Remove the selected folder from the monitored list";
        control("cmdSave").Caption = "&Save Changes";
        control("cmdCancel").Caption = "E&xit";
        proc.at(20);
        subGetSettings();
        control("frameNew").Visible = false;
        subResize(false);
    });
}

std::string AutomationForm::GetFormatShortName(int index) {
    const DocumentFormat* row = DocumentFormatAt(index);
    return row ? std::string(row->shortName) : "";
}

void AutomationForm::subGetSettings() {
    RunReported(so_, "subGetSettings", [&](Procedure& proc) {
        proc.at(10);
        objMonitoredFolders = std::make_shared<cMonitoredFolders>(so_);
        proc.at(20);
        auto& format = control("cmbFormat");
        format.List.clear();
        for (const DocumentFormat& row : kDocumentFormats) format.List.emplace_back(row.automationText);
        format.ListIndex = -1;
        proc.at(30);
        // A copy through the text form: the form never edits the list the monitoring reads.
        if (so_.objSettings && so_.objSettings->objMonitoredFolders)
            objMonitoredFolders->FromString(so_.objSettings->objMonitoredFolders->ToString());
        proc.at(40);
        subPopulateFoldersListView();
    });
}

void AutomationForm::subPopulateFoldersListView() {
    RunReported(so_, "subPopulateFoldersListView", [&](Procedure& proc) {
        proc.at(10);
        if (!objMonitoredFolders) return;
        auto& list = control("lvFolders");
        list.ListItems.clear();
        list.ListIndex = -1;
        for (const auto& record : objMonitoredFolders->dicList.Items()) {
            proc.at(20);
            forms::ListItem row;
            row.Key = row.Text = record->strFolderPath;
            row.SmallIcon = record->blnMailbox ? kMailbox : kPublicFolder;
            row.SubItems = {GetFormatShortName(record->intDocumentFormat)};
            list.ListItems.push_back(std::move(row));
        }
    });
}

void AutomationForm::subResize(bool blnShowSettings) {
    constexpr int kGap = 8 * kTwipsPerPixel;
    constexpr int kBottom = 32 * kTwipsPerPixel;
    auto& settings = control("frameNew");
    auto& folders = control("frameFolders");
    if (blnShowSettings) {
        settings.Visible = true;
        folders.Left = settings.Left;
        folders.Top = settings.Top + settings.Height + kGap;
    } else {
        const auto& newFolder = control("FrameNewFolder");
        folders.Left = newFolder.Left;
        folders.Top = newFolder.Top + newFolder.Height + kGap;
        settings.Visible = false;
    }
    Height = folders.Top + folders.Height + kBottom;
}

void AutomationForm::optFolder_Click(int index) {
    IgnoreErr("pick buttons", [&] {
        control("cmdPickMailbox").Visible = index == 0;
        control("cmdPickFolder").Visible = index == 1;
    });
}

forms::OptionGroup AutomationForm::Naming() { return forms::OptionGroup(*this, "optNaming", kNamingOptions); }

// As a check box's value set by code does, the change runs the box's click handler.
void AutomationForm::SetCheck(const std::string& name, int value) {
    auto& box = control(name);
    box.Value = value;
    if (box.OnClick) box.OnClick();
}

void AutomationForm::subClearInputs() {
    Naming().Select(0);
    auto& selected = control("txtSelectedFolder");
    selected.Text.clear();
    selected.Tag.clear();
    control("cmbFormat").ListIndex = 0;
    cmbFormat_Click();
    control("txtDestinationFolder").Text.clear();
    SetCheck("chkSinglePDFFile", 0);
    control("txtPDFFileName").Text.clear();
    control("chkOverwrite").Value = 0;
}

void AutomationForm::cmdPickFolder_Click() {
    RunReported(so_, "ucFolderMonitoring.cmdPickFolder.Click", [&](Procedure& proc) {
        proc.at(10);
        const auto folder = PickOutlookFolder(so_, this);
        proc.at(20);
        subClearInputs();
        auto& selected = control("txtSelectedFolder");
        if (!folder) {
            selected.Text.clear();
            selected.Tag.clear();
            subResize(false);
            return;
        }
        proc.at(30);
        selected.Text = GetFullFolderPath(folder, so_.objNameSpace);
        selected.Tag = kPublicFolder;
        subResize(true);
        control("lblConfirm").Caption = kConfirmPickedLabel;
        control("cmdAddFolder").Caption = kConfirmCaption;
    });
}

void AutomationForm::cmdPickMailbox_Click() {
    RunReported(so_, "ucFolderMonitoring.cmdPickMailbox.Click", [&](Procedure& proc) {
        proc.at(10);
        const std::string name = PickExchangeMailboxUser("Select a mailbox to monitor", false);
        proc.at(20);
        subClearInputs();
        auto& selected = control("txtSelectedFolder");
        selected.Text = name;
        selected.Tag = name.empty() ? "" : kMailbox;
        subResize(!name.empty());
    });
}

std::string AutomationForm::PickExchangeMailboxUser(const std::string& /*strMessage: not shown*/, bool blnSMTP) {
    // A missing library has shown its message once; the form and the add-in stay as they are.
    if (!InitMAPIUtils(so_)) return {};
    std::string result;
    IgnoreErr("address book", [&] {
        forms::AddressBookRequest request;
        request.title = "Select a mailbox";
        request.oneAddress = true;
        request.forceResolution = true;
        request.recipLists = 1;
        request.toLabel = "Add";
        const auto entries = Deref(so_.objMAPIUtils).AddressBook(request);
        if (entries.empty() || !entries.front()) return;
        const auto& entry = *entries.front();
        if (entry.Type() != "EX") return;
        result = blnSMTP ? entry.SmtpAddress() : entry.Name();
    });
    IgnoreErr("release the utilities", [&] { ReleaseMAPIUtils(so_); });
    return result;
}

void AutomationForm::cmdBrowseFolder_Click() {
    const std::string folder = BrowseForFolder(so_.forms, 0, "Select a destination folder");
    if (!folder.empty()) control("txtDestinationFolder").Text = folder;
}

void AutomationForm::cmbFormat_Click() {
    auto& pdfOptions = control("FramePDFAppend");
    auto& naming = control("FrameNamingScheme");
    pdfOptions.Visible = false;
    naming.Visible = true;
    if (control("cmbFormat").ListIndex == kPdfFormatIndex) {
        pdfOptions.Visible = true;
        if (control("chkSinglePDFFile").Value != 0) naming.Visible = false;
    }
}

std::string AutomationForm::ProposedPdfName() const {
    return GetFileNameFromPath(control("txtSelectedFolder").Text) +
           std::string(kDocumentFormats[kPdfFormatIndex].extension);
}

void AutomationForm::chkSinglePDFFile_Click() {
    const bool ticked = control("chkSinglePDFFile").Value != 0;
    control("txtPDFFileName").Enabled = ticked;
    control("chkUseFolderName").Enabled = ticked;
    control("FrameNamingScheme").Visible = !ticked;
    if (ticked && control("txtPDFFileName").Text.empty()) control("txtPDFFileName").Text = ProposedPdfName();
}

void AutomationForm::chkUseFolderName_Click() {
    if (control("chkUseFolderName").Value != 0) control("txtPDFFileName").Text = ProposedPdfName();
}

void AutomationForm::cmdAddFolder_Click() {
    RunReported(so_, "frmAuto.cmdAddFolder.Click", [&](Procedure& proc) {
        proc.at(10);
        const auto& selected = control("txtSelectedFolder");
        if (selected.Text.empty()) return;
        proc.at(20);
        if (control("txtDestinationFolder").Text.empty()) {
            so_.forms.MsgBox("Please specify a valid folder to save the documents!", forms::vbCritical, so_.identity.title);
            return;
        }
        const int format = control("cmbFormat").ListIndex;
        if (control("chkSinglePDFFile").Value != 0 && format == kPdfFormatIndex &&
            control("txtPDFFileName").Text.empty()) {
            so_.forms.MsgBox("Please enter a file name for single PDF option!", forms::vbCritical, so_.identity.title);
            return;
        }
        proc.at(30);
        auto record = std::make_shared<cMonitoredFolder>();
        record->strFolderPath = selected.Text;
        record->intDocumentFormat = static_cast<std::int16_t>(format);
        record->strDestinationFolder = control("txtDestinationFolder").Text;
        record->blnMailbox = selected.Tag == kMailbox;
        record->blnSinglePDF = static_cast<std::int16_t>(control("chkSinglePDFFile").Value != 0 ? 1 : 0);
        record->strSinglePDFName = control("txtPDFFileName").Text;
        record->intNamingScheme = static_cast<std::int16_t>(std::max(Naming().Selected(), 0));
        record->blnOverwrite = static_cast<std::int16_t>(control("chkOverwrite").Value != 0 ? 1 : 0);
        proc.at(40);
        // An entry of that path is replaced: the new one goes to the end of the list.
        auto& list = Deref(objMonitoredFolders).dicList;
        if (list.Exists(record->strFolderPath)) list.Remove(record->strFolderPath);
        list.Add(record->strFolderPath, record);
        proc.at(50);
        subPopulateFoldersListView();
        subResize(false);
    });
}

void AutomationForm::lvFolders_ItemClick(int index) {
    RunReported(so_, "frmAuto.lvFolders.ItemClick", [&](Procedure& proc) {
        proc.at(10);
        const auto& rows = control("lvFolders").ListItems;
        if (index < 0 || index >= static_cast<int>(rows.size())) return;
        const auto record = Deref(objMonitoredFolders).dicList.Item(rows[static_cast<std::size_t>(index)].Key);
        if (!record) return;
        proc.at(20);
        control("lblConfirm").Caption = kUpdateLabel;
        control("cmdAddFolder").Caption = kUpdateCaption;
        proc.at(30);
        const int scheme = record->intNamingScheme;
        Naming().Select(scheme >= 0 && scheme < kNamingOptions ? scheme : 0);
        auto& selected = control("txtSelectedFolder");
        selected.Text = record->strFolderPath;
        // Read as monitoring reads the record: an unknown format is DOC, any non-zero flag is set.
        const int format = record->intDocumentFormat;
        control("cmbFormat").ListIndex = DocumentFormatAt(format) ? format : kDocFormatIndex;
        cmbFormat_Click();
        control("txtDestinationFolder").Text = record->strDestinationFolder;
        selected.Tag = record->blnMailbox ? kMailbox : kPublicFolder;
        control("chkSinglePDFFile").Value = record->blnSinglePDF != 0 ? 1 : 0;
        control("txtPDFFileName").Text = record->strSinglePDFName;
        control("chkOverwrite").Value = record->blnOverwrite != 0 ? 1 : 0;
        proc.at(40);
        chkSinglePDFFile_Click();
        // The frames as the loaded format and check box call for: a single-PDF flag kept on a record
        // of another format does not hide its naming scheme.
        cmbFormat_Click();
        subResize(true);
    });
}

void AutomationForm::cmdRemoveFolder_Click() {
    RunReported(so_, "ucFolderMonitoring.cmdRemoveFolder.Click", [&](Procedure& proc) {
        proc.at(10);
        auto& list = control("lvFolders");
        if (list.ListIndex < 0 || list.ListIndex >= static_cast<int>(list.ListItems.size())) return;
        const std::string key = list.ListItems[static_cast<std::size_t>(list.ListIndex)].Key;
        list.ListItems.erase(list.ListItems.begin() + list.ListIndex);
        list.ListIndex = -1;
        proc.at(20);
        auto& records = Deref(objMonitoredFolders).dicList;
        if (records.Exists(key)) records.Remove(key);
    });
}

void AutomationForm::cmdSave_Click() {
    RunReported(so_, "frmAuto.cmdSave.Click", [&](Procedure& proc) {
        proc.at(10);
        auto& settings = Settings(so_);
        settings.objMonitoredFolders = objMonitoredFolders;
        proc.at(20);
        settings.WriteSettings();
        proc.at(30);
        RefreshMonitorMailFolders(so_);
        proc.at(40);
        Unload();
    });
}

void AutomationForm::cmdCancel_Click() { Unload(); }

}  // namespace pw
