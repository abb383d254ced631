// One popup of the add-in's command bar, "Export..." or "Attach and Forward...": a button per row
// whose click calls the export engine with the row's format, and rows that follow the selection.
#pragma once

#include <memory>
#include <vector>

#include "addin/ButtonSink.h"
#include "addin/PopupRows.h"
#include "addin/AddInState.h"
#include "platform/commandbars/CommandBars.h"
#include "shared/SharedObjects.h"

namespace pw {

class FormatPopup final : public std::enable_shared_from_this<FormatPopup> {
public:
    // Made by its command bar with std::make_shared; builds nothing yet.
    FormatPopup(AddInState& addin, const PopupKind& kind);
    ~FormatPopup();
    FormatPopup(const FormatPopup&) = delete;
    FormatPopup& operator=(const FormatPopup&) = delete;

    // Every row hidden, merge rows first; the popup itself stays on the bar. Never raises.
    void HideAll() noexcept;
    // Format rows shown with the captions of the mode, merge rows shown only in multiple mode.
    // Never raises; a row that fails is skipped.
    void ShowRelevantButtons(bool blnMultipleMode) noexcept;
    // Appends the popup to the bar, beginning a group, and fills it with its rows, all visible with
    // their single-mode captions. An error is reported; the rows built until then stay.
    void subAddButtons(const std::shared_ptr<commandbars::CommandBar>& mnuExplorer, bool blnBeginGroup);
    // Deletes the rows and the popup and lets go of them; a second call finds nothing. Never raises.
    void RemoveButtons() noexcept;

    const std::shared_ptr<commandbars::CommandBarPopup>& mnuPopup() const { return mnuPopup_; }
    const PopupKind& Kind() const { return kind_; }

private:
    void Row_Click(std::size_t row);

    SharedObjects& so_;
    AddInState& addin_;
    const PopupKind& kind_;
    std::shared_ptr<commandbars::CommandBarPopup> mnuPopup_;
    std::vector<ButtonSink> rows_;  // one per row of the kind; empty where the row was never built
};

}  // namespace pw
