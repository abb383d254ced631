#include "platform/imaging/magick/MagickPictureLoader.h"

#include <iterator>

#include "platform/imaging/PixelPicture.h"
#include "platform/imaging/magick/PictureFiles.h"

namespace pw::imaging {

namespace {
constexpr const char* kSource = "LoadPicture";

// The bitmap types the platform's loader reads.
constexpr PictureType kTypes[] = {{"bmp", "BMP"}, {"dib", "BMP"}, {"gif", "GIF"}, {"jpg", "JPEG"}, {"jpeg", "JPEG"}};
}  // namespace

std::shared_ptr<StdPicture> MagickPictureLoader::LoadPicture(const std::string& FileName) {
    const Magick::Image image = ReadPicture(FileName, kTypes, std::size(kTypes), kSource);
    return std::make_shared<PixelPicture>(static_cast<double>(image.columns()), static_cast<double>(image.rows()));
}

}  // namespace pw::imaging
