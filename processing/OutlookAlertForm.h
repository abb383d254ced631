// fOutlookAlert: the progress notice that rests at the bottom right of the screen while a job runs.
#pragma once

#include <optional>

#include "platform/forms/Form.h"
#include "processing/AlwaysOnTop.h"

namespace pw {

struct ProcessRun;

class OutlookAlertForm final : public forms::Form {
public:
    // The background picture, 329 x 74 pixels, in twips; the form takes its size.
    static constexpr int kPictureWidth = 4935;
    static constexpr int kPictureHeight = 1110;
    // The notice starts this far above the bottom of the screen and this far from its right edge.
    static constexpr int kStartAboveBottom = 1600;
    static constexpr int kRightMargin = 100;
    // How far it climbs at each tick of TmrMove.
    static constexpr int kClimb = 50;
    static constexpr int kMoveInterval = 1;
    static constexpr int kMergeWaitInterval = 5000;

    explicit OutlookAlertForm(ProcessRun& run);
    ~OutlookAlertForm() override;

    // Paints the message and the bar on the run's notice display, as the window would show them.
    void Refresh();
    // Where the window was put when it came to rest, topmost; nothing while it still climbs.
    const std::optional<WindowPlacement>& Placement() const { return placement_; }

private:
    void Form_Load() override;
    void Form_Unload() override;
    void TmrMove_Timer();
    void cmdCancel_Click();
    void timerWaitForSheafBinder_Timer();
    void CloseDisplay() noexcept;

    ProcessRun& run_;
    std::optional<WindowPlacement> placement_;
};

}  // namespace pw
