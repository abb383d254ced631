// AlwaysOnTop: puts a form's window above every other window without activating it.
#pragma once

#include "platform/forms/Form.h"

namespace pw {

// Where a form's window is placed, in whole pixels, and whether it stays above other windows.
struct WindowPlacement {
    int x = 0, y = 0, cx = 0, cy = 0;
    bool topmost = false;
};

// The screen's twips per pixel, both ways: 96 dots per inch.
inline constexpr int kTwipsPerPixel = 15;

// Places the form's window at its own position and size, topmost or not, shown and not activated.
// A headless form has no window: the placement it would get is given back for the form to keep.
WindowPlacement subSetAlwaysOnTop(const forms::Form& form, bool topmost);

}  // namespace pw
