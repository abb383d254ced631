#include "platform/imaging/magick/MagickImageBox.h"

#include <iterator>

#include "platform/core/Err.h"
#include "platform/imaging/PixelPicture.h"
#include "platform/imaging/magick/PictureFiles.h"

namespace pw::imaging {

namespace {
constexpr const char* kSource = "csXImage.ImageBox";

constexpr PictureType kTypes[] = {
    {"tif", "TIFF"}, {"tiff", "TIFF"}, {"png", "PNG"}, {"psd", "PSD"},   {"pcx", "PCX"},
    {"bmp", "BMP"},  {"gif", "GIF"},   {"jpg", "JPEG"}, {"jpeg", "JPEG"},
};
}  // namespace

void MagickImageBox::LoadFromFile(const std::string& FileName) {
    image_.reset();
    image_ = ReadPicture(FileName, kTypes, std::size(kTypes), kSource);
}

void MagickImageBox::SaveToFile(const std::string& FileName) { WriteJpeg(Loaded(), FileName, kSource); }

std::shared_ptr<StdPicture> MagickImageBox::Picture() {
    const Magick::Image& image = Loaded();
    return std::make_shared<PixelPicture>(static_cast<double>(image.columns()), static_cast<double>(image.rows()));
}

const Magick::Image& MagickImageBox::Loaded() const {
    if (!image_) throw ObjectNotSet("the image box holds no image");
    return *image_;
}

}  // namespace pw::imaging
