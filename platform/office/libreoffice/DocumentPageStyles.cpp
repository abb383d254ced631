/*
 * Asks the office for the in-use page styles on the first InUse call only; later calls return that
 * same list.
 */
#include "platform/office/libreoffice/DocumentPageStyles.h"

namespace pw::office {

const std::vector<PageStyle>& DocumentPageStyles::InUse() {
    if (!inUse_) inUse_ = PageStylesInUse(document_);
    return *inUse_;
}

}  // namespace pw::office
