#include "platform/office/libreoffice/OfficeShape.h"

#include "platform/office/libreoffice/GraphicObjects.h"
#include "platform/office/libreoffice/OfficeLinkFormat.h"
#include "platform/office/libreoffice/OfficeSession.h"

namespace pw::office {

std::shared_ptr<word::LinkFormat> OfficeShape::LinkFormat() {
    const bool linked = session_->Call("Shape.LinkFormat", [&] { return IsLinked(picture_); });
    if (!linked) return nullptr;
    return std::make_shared<OfficeLinkFormat>(session_, picture_);
}

}  // namespace pw::office
