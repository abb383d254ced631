#include "platform/office/libreoffice/OfficeShape.h"

#include "platform/office/libreoffice/OfficeLinkFormat.h"

namespace pw::office {

std::shared_ptr<word::LinkFormat> OfficeShape::LinkFormat() {
    if (!picture_->linked) return nullptr;
    return std::make_shared<OfficeLinkFormat>(session_, picture_);
}

}  // namespace pw::office
