#include "processing/OutlookAlertForm.h"

#include "platform/core/IgnoreErr.h"
#include "processing/NoticeDisplay.h"
#include "processing/ProcessRun.h"

namespace pw {

namespace {
using forms::ControlKind;
}  // namespace

OutlookAlertForm::OutlookAlertForm(ProcessRun& run) : Form(run.so.forms, "fOutlookAlert"), run_(run) {
    add("ImgMsnBG", ControlKind::Image).Move(0, 0, kPictureWidth, kPictureHeight);
    add("lblMessage", ControlKind::Label).Move(120, 120, 4695, 495);
    add("pb", ControlKind::ProgressBar).Move(120, 720, 3495, 255);
    auto& cancel = add("cmdCancel", ControlKind::Button);
    cancel.Move(3720, 720, 1095, 275);
    cancel.Caption = "Cancel";
    cancel.OnClick = [this] { cmdCancel_Click(); };

    auto& move = addTimer("TmrMove");
    move.SetInterval(kMoveInterval);
    move.OnTimer = [this] { TmrMove_Timer(); };
    auto& wait = addTimer("timerWaitForSheafBinder");
    wait.SetInterval(kMergeWaitInterval);
    wait.OnTimer = [this] { timerWaitForSheafBinder_Timer(); };
}

OutlookAlertForm::~OutlookAlertForm() { CloseDisplay(); }

void OutlookAlertForm::Form_Load() {
    timer("timerWaitForSheafBinder").SetEnabled(false);
    timer("TmrMove").SetEnabled(true);
    IgnoreErr("place the notice", [&] {
        const auto& screen = Runtime().screen();
        const auto& picture = control("ImgMsnBG");
        Width = picture.Width;
        Height = picture.Height;
        Top = screen.heightTwips - kStartAboveBottom;
        Left = screen.widthTwips - Width - kRightMargin;
    });
}

void OutlookAlertForm::Form_Unload() { CloseDisplay(); }

void OutlookAlertForm::Refresh() {
    if (!Loaded() || !run_.noticeDisplay) return;
    const auto& bar = control("pb");
    run_.noticeDisplay->Draw({control("lblMessage").Caption, bar.Visible, bar.Value - bar.Min, bar.Max - bar.Min});
}

void OutlookAlertForm::TmrMove_Timer() {
    IgnoreErr("move the notice", [&] {
        // It climbs until its bottom edge is on the screen, then rests there above other windows.
        if (Runtime().screen().heightTwips - Height >= Top) {
            timer("TmrMove").SetEnabled(false);
            placement_ = subSetAlwaysOnTop(*this, true);
        } else {
            Top -= kClimb;
        }
    });
}

void OutlookAlertForm::cmdCancel_Click() {
    run_.gblnCancel = true;
    // Hiding ends a modal display at once.
    Hide();
    CloseDisplay();
}

void OutlookAlertForm::timerWaitForSheafBinder_Timer() {
    timer("timerWaitForSheafBinder").SetEnabled(false);
    Unload();
}

void OutlookAlertForm::CloseDisplay() noexcept {
    if (run_.noticeDisplay) IgnoreErr("close the display", [&] { run_.noticeDisplay->Close(); });
}

}  // namespace pw
