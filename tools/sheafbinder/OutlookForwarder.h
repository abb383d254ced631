// Forwards a merger's result through Outlook: a new mail carrying the files, shown to the user.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "platform/com/Activation.h"
#include "platform/forms/FormsRuntime.h"
#include "platform/outlook/SimOutlook.h"
#include "tools/sheafbinder/Forwarder.h"

namespace pw::sheafbinder {

// Reaches the simulated Outlook over the profile folder on the first forward only, so a merge that
// forwards nothing never loads the mail stores. The forms runtime and activation must outlive it.
class OutlookForwarder final : public Forwarder {
public:
    OutlookForwarder(outlook::SimOutlookOptions options, forms::FormsRuntime& forms, com::Activation& activation);

    // CreateItem(olMailItem), each file added as an attachment (its bytes copied at once), then
    // Display: the mail lands as .eml in the profile's Displayed folder. The files stay on disk.
    void Forward(const std::vector<std::filesystem::path>& attachments) override;

private:
    outlook::SimOutlookOptions options_;
    forms::FormsRuntime& forms_;
    com::Activation& activation_;
    std::optional<outlook::SimOutlook> outlook_;
};

}  // namespace pw::sheafbinder
