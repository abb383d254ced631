#include "processing/AlwaysOnTop.h"

#include <cmath>

namespace pw {

namespace {
int ToPixels(int twips) { return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel)); }
}  // namespace

WindowPlacement subSetAlwaysOnTop(const forms::Form& form, bool topmost) {
    return {ToPixels(form.Left), ToPixels(form.Top), ToPixels(form.Width), ToPixels(form.Height), topmost};
}

}  // namespace pw
