// cStandardTB: the add-in's command bar "Parchwise" on one explorer window, with its title, the
// Attach-and-Forward and Export popups, its buttons and its Help popup. It follows the window's
// selection, keeps its place between runs, and goes with its window or Outlook.
#pragma once

#include <memory>

#include "addin/AddInState.h"
#include "addin/ButtonSink.h"
#include "addin/FormatPopup.h"
#include "platform/commandbars/CommandBars.h"
#include "platform/core/Event.h"
#include "platform/outlook/Outlook.h"
#include "shared/SharedObjects.h"

namespace pw {

inline constexpr const char* kToolbarName = "Parchwise";

class cStandardTB final : public std::enable_shared_from_this<cStandardTB> {
public:
    // Made with std::make_shared; makes its two popups, builds nothing yet.
    explicit cStandardTB(AddInState& addin);
    // Removes the bar, as subRemoveButtons does.
    ~cStandardTB();
    cStandardTB(const cStandardTB&) = delete;
    cStandardTB& operator=(const cStandardTB&) = delete;

    // The window that hosts the bar; setting it listens to its close, selection changes and
    // activation, clearing it stops listening.
    void SetCurrExplorer(std::shared_ptr<outlook::Explorer> explorer);
    // Outlook, whose quit the bar listens to.
    void SetMonitorApp(std::shared_ptr<outlook::Application> application);

    // Builds the bar at its saved place; nothing without a window or its bars. Shown under Outlook
    // 2007, hidden under later versions, also when building stops half-way. Errors are reported.
    void subAddButtons();
    // Saves the bar's place, deletes it with its controls and every other bar of that name on the
    // window, and stops listening. A second call finds nothing to do. Never raises.
    void subRemoveButtons() noexcept;

    std::shared_ptr<commandbars::CommandBar> objExplorerToolbar;

    const std::shared_ptr<FormatPopup>& ExportPopup() const { return objExportPopup_; }
    const std::shared_ptr<FormatPopup>& ForwardPopup() const { return objForwardPopup_; }

private:
    void oueCurrExplorer_Close();
    void oueCurrExplorer_SelectionChange() noexcept;
    void ouaMonitorApp_Quit();
    // What a button of the bar shows; a face id of 0 leaves the button without a picture.
    struct ButtonLook {
        const char* caption;
        commandbars::MsoButtonStyle style;
        int faceId;
        const char* tooltip;
        bool beginGroup;
    };
    // Appends an enabled button that looks as told to the controls and receives its clicks: `action`,
    // errors reported under `label`.
    void AddButton(ButtonSink& sink, commandbars::CommandBarControls& controls, const ButtonLook& look,
                   const char* label, void (cStandardTB::*action)());
    void cmdAddToExistingPDF_Click();
    void cmdSettings_Click();
    void cmdAutomation_Click();
    void cmdHelpTopics_Click();
    void cmdVideoTour_Click();
    void cmdProductPage_Click();
    void cmdAbout_Click();

    SharedObjects& so_;
    AddInState& addin_;
    std::shared_ptr<outlook::Explorer> oueCurrExplorer_;
    Subscription close_, selectionChange_, activate_;
    std::shared_ptr<outlook::Application> ouaMonitorApp_;
    Subscription quit_;

    std::shared_ptr<commandbars::CommandBarButton> cmdTitle_;
    std::shared_ptr<FormatPopup> objForwardPopup_;
    std::shared_ptr<FormatPopup> objExportPopup_;
    ButtonSink cmdAddToExistingPDF_, cmdSettings_, cmdAutomation_;
    std::shared_ptr<commandbars::CommandBarPopup> mnuHelp_;
    ButtonSink cmdHelpTopics_, cmdVideoTour_, cmdProductPage_, cmdAbout_;
};

}  // namespace pw
