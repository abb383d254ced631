#include "platform/office/libreoffice/OfficeField.h"

#include "platform/office/libreoffice/OfficeLinkFormat.h"

namespace pw::office {

std::shared_ptr<word::LinkFormat> OfficeField::LinkFormat() { return std::make_shared<OfficeLinkFormat>(session_, picture_); }

}  // namespace pw::office
