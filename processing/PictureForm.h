// frmPicture: the hidden form that measures images, with its fitting box and its image-box control.
#pragma once

#include <memory>

#include "platform/com/Activation.h"
#include "platform/forms/Form.h"
#include "platform/imaging/ImageBox.h"
#include "processing/ProcessRun.h"

namespace pw {

class PictureForm final : public forms::Form {
public:
    // The fitting box, in the form's pixels: the largest size an image may take, border included.
    static constexpr int kBoxLeft = 8, kBoxTop = 8, kBoxWidth = 604, kBoxHeight = 907;
    // The box's border on each side, which its inner drawing area leaves out.
    static constexpr int kBoxBorder = 2;

    PictureForm(forms::FormsRuntime& runtime, com::Activation& activation);

    forms::Control& pBox() { return control("pBox"); }
    // The image-box control, made when the form loads; nothing when it cannot be made, and every
    // use then fails as the use of a missing control does.
    imaging::ImageBox& ib();

private:
    void Form_Load() override;
    void Form_Unload() override;

    com::Activation& activation_;
    std::shared_ptr<imaging::ImageBox> ib_;
};

// The run's frmPicture, made when first referred to.
PictureForm& frmPicture(ProcessRun& run);

// The picture box's inner drawing area, in pixels: its size less the border.
double ScaleWidth(const forms::Control& box);
double ScaleHeight(const forms::Control& box);
// HIMETRIC to the box's pixels, at the screen's 96 pixels per inch.
double ScaleX(double himetric);
double ScaleY(double himetric);

}  // namespace pw
