// Measures an image for its page: re-saves the types Word cannot show as JPEG and fits the size to a box.
#pragma once

#include <string>

#include "platform/forms/Control.h"
#include "platform/imaging/StdPicture.h"
#include "processing/ProcessRun.h"

namespace pw {

// The path of the JPEG re-save of a TIFF, PNG, PSD or PCX image, or empty when the image is used as
// it is. `width` and `height` get the image's size in pixels, fitted into frmPicture's box; they
// keep the caller's values when the image cannot be measured. The re-save never replaces a file:
// beside scan.png it is scan.jpg, or scan_ and a number when that is taken.
std::string GetBestFitSize(ProcessRun& run, const std::string& imagePath, float& width, float& height);

// The picture's size in the box's pixels, scaled down to the box's inner area with its proportions
// kept; a picture that fits keeps its size, none is enlarged.
void subFitPictureToBox(const forms::Control& box, const imaging::StdPicture& picture, float& width,
                        float& height) noexcept;

}  // namespace pw
