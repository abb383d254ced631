// fSettings: the dialog in which the user edits the export options and saves them through objSettings.
#pragma once

#include "platform/forms/Form.h"
#include "platform/forms/OptionGroup.h"
#include "shared/SharedObjects.h"

namespace pw {

// Shown modally: a new instance from the ribbon, one kept instance from the command bar. Each load
// shows what objSettings holds; "Save" writes the controls into it and the registry; "Exit" and
// the close box change nothing.
class SettingsForm final : public forms::Form {
public:
    static constexpr int kClientWidth = 9015;
    static constexpr int kClientHeight = 6960;

    explicit SettingsForm(SharedObjects& so);

    forms::OptionGroup optOrientation() { return {*this, "optOrientation", 2}; }
    forms::OptionGroup OptionAppend() { return {*this, "OptionAppend", 2}; }
    forms::OptionGroup optAttachmentsPDF() { return {*this, "optAttachmentsPDF", 3}; }

private:
    void Form_Load() override;
    void chkOutputAttachments_Click();
    void chkExportAttachmentsToPDF_Click();
    void cmdSave_Click();
    void cmdExit_Click();

    SharedObjects& so_;
};

}  // namespace pw
