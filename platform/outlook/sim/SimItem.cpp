#include "platform/outlook/sim/SimItem.h"

#include "platform/outlook/sim/SimAttachments.h"

namespace pw::outlook::sim {

std::shared_ptr<outlook::Attachments> SimItem::Attachments() {
    return std::make_shared<SimAttachments>(shared_from_this());
}

}  // namespace pw::outlook::sim
