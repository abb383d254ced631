// The image-box control over ImageMagick: one loaded image at a time.
#pragma once

#include <Magick++.h>

#include <optional>

#include "platform/imaging/ImageBox.h"

namespace pw::imaging {

class MagickImageBox final : public ImageBox {
public:
    void LoadFromFile(const std::string& FileName) override;
    void SaveToFile(const std::string& FileName) override;
    std::shared_ptr<StdPicture> Picture() override;

private:
    const Magick::Image& Loaded() const;

    std::optional<Magick::Image> image_;
};

}  // namespace pw::imaging
