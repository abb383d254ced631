// The page styles one open text document uses, asked of the office once for all its page setups and saves.
#pragma once

#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/uno/Reference.hxx>

#include <optional>
#include <vector>

#include "platform/office/libreoffice/PageStyle.h"

namespace pw::office {

// Asking costs two remote calls per page style of the document; nothing done to a document between
// its opening and its closing changes which styles it uses.
class DocumentPageStyles {
public:
    explicit DocumentPageStyles(css::uno::Reference<css::lang::XComponent> document) : document_(std::move(document)) {}

    // Inside OfficeSession::Call only.
    const std::vector<PageStyle>& InUse();

private:
    css::uno::Reference<css::lang::XComponent> document_;
    std::optional<std::vector<PageStyle>> inUse_;
};

}  // namespace pw::office
