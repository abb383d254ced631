#include "platform/office/libreoffice/OfficeLinkFormat.h"

#include "platform/office/libreoffice/GraphicObjects.h"
#include "platform/office/libreoffice/OfficeSession.h"

namespace pw::office {

// The office holds a picture either as a link or in the document, never both: storing it is embedding it.
void OfficeLinkFormat::SetSavePictureWithDocument(bool save) {
    if (!save) return;
    session_->Call("LinkFormat.SavePictureWithDocument", [&] { EmbedGraphic(session_->context(), picture_); });
}

void OfficeLinkFormat::BreakLink() {
    session_->Call("LinkFormat.BreakLink", [&] { EmbedGraphic(session_->context(), picture_); });
}

}  // namespace pw::office
