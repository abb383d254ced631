// frmAuto ("Automatic Export"): the monitored folders and mailboxes and their export settings,
// edited in a working copy that reaches the settings only through "Save Changes".
#pragma once

#include <memory>
#include <string>

#include "platform/forms/Form.h"
#include "platform/forms/OptionGroup.h"
#include "shared/MonitoredFolders.h"
#include "shared/SharedObjects.h"

namespace pw {

class AutomationForm final : public forms::Form {
public:
    // Design sizes in twips; the frames keep these, and the layout adds gaps of whole pixels.
    static constexpr int kTwipsPerPixel = 15;

    explicit AutomationForm(SharedObjects& so);

    // The working copy: made at load from the settings' list, handed to the settings by Save.
    std::shared_ptr<cMonitoredFolders> objMonitoredFolders;

    void subPopulateFoldersListView();
    void subGetSettings();
    // The entry picked in the address book when it is an Exchange user: its SMTP address or its
    // name; empty otherwise. A missing safe-object library has told the user so and gives nothing.
    std::string PickExchangeMailboxUser(const std::string& strMessage, bool blnSMTP);
    void subResize(bool blnShowSettings);

private:
    void Form_Load() override;

    static std::string GetFormatShortName(int index);
    void subClearInputs();
    std::string ProposedPdfName() const;
    forms::OptionGroup Naming();
    void SetCheck(const std::string& name, int value);

    void optFolder_Click(int index);
    void cmdPickFolder_Click();
    void cmdPickMailbox_Click();
    void cmdBrowseFolder_Click();
    void cmbFormat_Click();
    void chkSinglePDFFile_Click();
    void chkUseFolderName_Click();
    void cmdAddFolder_Click();
    void lvFolders_ItemClick(int index);
    void cmdRemoveFolder_Click();
    void cmdSave_Click();
    void cmdCancel_Click();

    SharedObjects& so_;
};

}  // namespace pw
