#include "platform/imaging/MagickImaging.h"

#include "platform/imaging/magick/MagickImageBox.h"
#include "platform/imaging/magick/MagickPictureLoader.h"

namespace pw::imaging {

std::shared_ptr<ImageBox> MakeMagickImageBox() { return std::make_shared<MagickImageBox>(); }

std::shared_ptr<PictureLoader> MakeMagickPictureLoader() { return std::make_shared<MagickPictureLoader>(); }

void RegisterMagickImageBox(com::Activation& activation) {
    activation.Register("csXImage.ImageBox", [] { return MakeMagickImageBox(); });
}

}  // namespace pw::imaging
