// Stands in for the image-box control and the forms runtime's picture loader with ImageMagick's C++
// library (Magick++). Files are read by their extension's type only, never by what they claim to be.
#pragma once

#include <memory>

#include "platform/com/Activation.h"
#include "platform/imaging/ImageBox.h"
#include "platform/imaging/PictureLoader.h"

namespace pw::imaging {

std::shared_ptr<ImageBox> MakeMagickImageBox();
std::shared_ptr<PictureLoader> MakeMagickPictureLoader();

// Makes "csXImage.ImageBox" create a new image box each.
void RegisterMagickImageBox(com::Activation& activation);

}  // namespace pw::imaging
