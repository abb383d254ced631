// The page styles and pictures of one open text document, asked of the office once for all its steps.
#pragma once

#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/uno/Reference.hxx>

#include <optional>
#include <vector>

#include "platform/office/PictureScope.h"
#include "platform/office/libreoffice/GraphicObjects.h"
#include "platform/office/libreoffice/PageStyle.h"

namespace pw::office {

// Each costs several remote calls per style or picture; nothing done to a document between its
// opening and its closing adds a page style or a picture, and only the drop takes pictures away.
// Inside OfficeSession::Call only.
class DocumentParts {
public:
    explicit DocumentParts(css::uno::Reference<css::lang::XComponent> document) : document_(std::move(document)) {}

    const std::vector<PageStyle>& PageStylesInUse();
    const std::vector<PictureObject>& Pictures();
    // Removes every picture linked to a file the scope does not admit, a remote one among them, so
    // that no output points at the network or holds a file that is not the document's own.
    void DropOutsidePictures(const PictureScope& scope);

private:
    css::uno::Reference<css::lang::XComponent> document_;
    std::optional<std::vector<PageStyle>> pageStyles_;
    std::optional<std::vector<PictureObject>> pictures_;
};

}  // namespace pw::office
