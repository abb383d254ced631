/*
 * Shows a simulated item's attachments through the safe-object interfaces, reading them from the
 * item's content holder on every call instead of copying them. The collection turns the 1-based
 * index into a 0-based position; each attachment keeps that position and a shared pointer to the
 * item, which keeps the referenced holder alive.
 */
#include "platform/safemapi/sim/SimSafeAttachments.h"

#include "platform/outlook/sim/FileBytes.h"
#include "platform/outlook/sim/SimErrors.h"

namespace pw::safemapi::sim {

int SimSafeAttachments::Count() const { return static_cast<int>(holder_.Core().Content().attachments.size()); }

std::shared_ptr<Attachment> SimSafeAttachments::Item(int index) const {
    const auto& attachments = holder_.Core().Content().attachments;
    // Item(1) is position 0; 0 or anything past Count raises.
    if (index < 1 || index > static_cast<int>(attachments.size())) throw outlook::sim::IndexOutOfBounds(index);
    return std::make_shared<SimSafeAttachment>(item_, holder_, static_cast<std::size_t>(index - 1));
}

const outlook::sim::AttachmentContent& SimSafeAttachment::Content() const {
    const auto& attachments = holder_.Core().Content().attachments;
    // Raises when the attachments shrank below this position, naming it 1-based.
    if (index_ >= attachments.size()) throw outlook::sim::NotFound("attachment " + std::to_string(index_ + 1));
    return attachments[index_];
}

FieldValue SimSafeAttachment::Fields(std::int32_t propTag) const {
    const auto& content = Content();
    // A content id the body does not use names no inline picture: the attachment is an ordinary one.
    if (propTag == PR_ATTACH_CONTENT_ID && content.inBody) return content.contentId;
    // A visible attachment gives empty, not false.
    if (propTag == PR_ATTACHMENT_HIDDEN && content.hidden) return true;
    return {};
}

void SimSafeAttachment::SaveAsFile(const std::string& path) const { outlook::sim::WriteFileBytes(path, Content().bytes); }

}  // namespace pw::safemapi::sim
