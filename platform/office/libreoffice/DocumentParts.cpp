/*
 * Fetches page styles and pictures from the office lazily, each on its first request, and keeps
 * them. DropOutsidePictures disposes out-of-scope pictures in the office and narrows the kept list
 * to the rest.
 */
#include "platform/office/libreoffice/DocumentParts.h"

namespace pw::office {

const std::vector<PageStyle>& DocumentParts::PageStylesInUse() {
    if (!pageStyles_) pageStyles_ = office::PageStylesInUse(document_);
    return *pageStyles_;
}

const std::vector<PictureObject>& DocumentParts::Pictures() {
    if (!pictures_) pictures_ = PicturesOf(document_);
    return *pictures_;
}

void DocumentParts::DropOutsidePictures(const PictureScope& scope) {
    std::vector<PictureObject> kept;
    // Pictures() fetches the list here if no earlier call has.
    for (const PictureObject& picture : Pictures()) {
        if (IsOutside(picture, scope))
            css::uno::Reference<css::lang::XComponent>(picture, css::uno::UNO_QUERY_THROW)->dispose();
        else
            kept.push_back(picture);
    }
    // Disposed pictures are left out, so later Pictures calls return only surviving objects.
    pictures_ = std::move(kept);
}

}  // namespace pw::office
