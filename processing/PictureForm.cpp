#include "processing/PictureForm.h"

#include "platform/core/Err.h"
#include "platform/core/IgnoreErr.h"
#include "platform/imaging/PixelPicture.h"

namespace pw {

PictureForm::PictureForm(forms::FormsRuntime& runtime, com::Activation& activation)
    : Form(runtime, "frmPicture"), activation_(activation) {
    Caption = "Load Picture";
    forms::Control& box = add("pBox", forms::ControlKind::PictureBox);
    box.Left = kBoxLeft;
    box.Top = kBoxTop;
    box.Width = kBoxWidth;
    box.Height = kBoxHeight;
}

imaging::ImageBox& PictureForm::ib() {
    if (!ib_) throw ObjectNotSet("ib");
    return *ib_;
}

void PictureForm::Form_Load() {
    ib_ = IgnoreErr("make the image box", [&] {
              return std::dynamic_pointer_cast<imaging::ImageBox>(activation_.CreateObject("csXImage.ImageBox"));
          }).value_or(nullptr);
}

void PictureForm::Form_Unload() { ib_.reset(); }

PictureForm& frmPicture(ProcessRun& run) {
    if (!run.frmPicture) run.frmPicture = std::make_shared<PictureForm>(run.so.forms, run.so.activation);
    return *run.frmPicture;
}

double ScaleWidth(const forms::Control& box) { return box.Width - 2.0 * PictureForm::kBoxBorder; }

double ScaleHeight(const forms::Control& box) { return box.Height - 2.0 * PictureForm::kBoxBorder; }

double ScaleX(double himetric) { return himetric * imaging::kScreenPixelsPerInch / imaging::kHimetricPerInch; }

double ScaleY(double himetric) { return himetric * imaging::kScreenPixelsPerInch / imaging::kHimetricPerInch; }

}  // namespace pw
