// fBatchExport ("Batch Export"): every selected item exported to a document of its own, into a
// folder the user picks (or, forwarding, the temporary folder) under a generic or a subject name,
// through one job for the processing executable.
#pragma once

#include <cstdint>
#include <string>

#include "platform/forms/Form.h"
#include "platform/forms/OptionGroup.h"
#include "platform/office/Word.h"
#include "shared/SharedObjects.h"

namespace pw {

class BatchExportForm final : public forms::Form {
public:
    explicit BatchExportForm(SharedObjects& so);

    // Set by the opener before the form is shown.
    bool blnForward = false;
    std::int16_t intDocumentFormat = word::wdFormatPDF;

    // Lays the form out for blnForward: without the destination panel when forwarding.
    void subSetUI();

private:
    void Form_Load() override;
    // While Process runs, the close box only asks the loop to stop; the form goes once it has.
    void Form_QueryUnload(bool& cancel, forms::UnloadMode mode) override;

    void cmdBrowse_Click();
    void optDocumentName_Click(int index);
    void cmdProcess_Click();
    void cmdCancel_Click();
    void cmdExit_Click();
    void subEnableControls(bool enabled);

    forms::OptionGroup DocumentName();
    void Warn(const std::string& text);
    // Process until the job is handed over; false when the run ended without closing the form.
    bool Process();

    SharedObjects& so_;
    bool processing_ = false;
    bool stopRequested_ = false;
};

}  // namespace pw
