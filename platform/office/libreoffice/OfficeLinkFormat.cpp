#include "platform/office/libreoffice/OfficeLinkFormat.h"

namespace pw::office {

// The office holds a picture either as a link or in the document, never both: storing it is embedding it.
void OfficeLinkFormat::SetSavePictureWithDocument(bool save) {
    if (save) EmbedPicture(*session_, "LinkFormat.SavePictureWithDocument", *picture_);
}

void OfficeLinkFormat::BreakLink() { EmbedPicture(*session_, "LinkFormat.BreakLink", *picture_); }

}  // namespace pw::office
