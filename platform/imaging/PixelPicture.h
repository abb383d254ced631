// A picture known by its size in pixels, given in HIMETRIC as a screen of 96 pixels per inch shows it.
#pragma once

#include "platform/imaging/StdPicture.h"

namespace pw::imaging {

inline constexpr double kScreenPixelsPerInch = 96.0;
inline constexpr double kHimetricPerInch = 2540.0;

class PixelPicture final : public StdPicture {
public:
    PixelPicture(double widthPixels, double heightPixels) : width_(widthPixels), height_(heightPixels) {}

    // Exact, not rounded to whole HIMETRIC units: a picture converted back to pixels keeps its size.
    double Width() const override { return width_ * kHimetricPerInch / kScreenPixelsPerInch; }
    double Height() const override { return height_ * kHimetricPerInch / kScreenPixelsPerInch; }

private:
    double width_;
    double height_;
};

}  // namespace pw::imaging
