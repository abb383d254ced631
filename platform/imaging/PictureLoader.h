// Stands in for the forms runtime's LoadPicture: a picture file (BMP, GIF, JPEG) as a standard picture.
#pragma once

#include <memory>
#include <string>

#include "platform/imaging/StdPicture.h"

namespace pw::imaging {

class PictureLoader {
public:
    virtual ~PictureLoader() = default;
    // Raises error 53 for a missing file and 481 for anything that is not a picture it reads.
    virtual std::shared_ptr<StdPicture> LoadPicture(const std::string& FileName) = 0;
};

}  // namespace pw::imaging
