// Stands in for the image-box control ("csXImage.ImageBox"): the three members the conversion calls by
// their dispatch ids, named for what they do. Members throw pw::Err (see ImagingErrors.h).
#pragma once

#include <memory>
#include <string>

#include "platform/com/Object.h"
#include "platform/imaging/StdPicture.h"

namespace pw::imaging {

class ImageBox : public com::Object {
public:
    // Dispatch id 15. Loads the image file's first picture; the type goes by the file's extension
    // (TIFF, PNG, PSD, PCX, BMP, GIF, JPEG). A failed load leaves nothing loaded.
    virtual void LoadFromFile(const std::string& FileName) = 0;
    // Dispatch id 16. Writes the loaded image to the path as JPEG, transparent parts on white.
    virtual void SaveToFile(const std::string& FileName) = 0;
    // Dispatch id 142. The loaded image as a standard picture.
    virtual std::shared_ptr<StdPicture> Picture() = 0;
};

}  // namespace pw::imaging
