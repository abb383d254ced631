// Reading a picture file into ImageMagick and writing one out as JPEG, the way this layer allows.
#pragma once

#include <Magick++.h>

#include <string>
#include <string_view>

namespace pw::imaging {

struct PictureType {
    std::string_view extension;  // lower case, without the point
    std::string_view coder;      // ImageMagick's name for the format
};

// The first picture of the file, read by the coder its extension names among `accepted`; a file of
// another extension, or one that coder cannot read, raises error 481. The bytes are handed over in
// memory, so the file name is never read as an ImageMagick instruction.
Magick::Image ReadPicture(const std::string& fileName, const PictureType* accepted, std::size_t count,
                          const std::string& source);

// Writes the image as a baseline JPEG: transparent parts go on white, other colour spaces become sRGB.
void WriteJpeg(const Magick::Image& image, const std::string& fileName, const std::string& source);

}  // namespace pw::imaging
