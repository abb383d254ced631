// The forms runtime's LoadPicture over ImageMagick.
#pragma once

#include "platform/imaging/PictureLoader.h"

namespace pw::imaging {

class MagickPictureLoader final : public PictureLoader {
public:
    std::shared_ptr<StdPicture> LoadPicture(const std::string& FileName) override;
};

}  // namespace pw::imaging
