// The attachments of a simulated item as the safe-object library shows them, with their MAPI fields.
#pragma once

#include <memory>

#include "platform/outlook/sim/SimItemCore.h"
#include "platform/safemapi/SafeMapi.h"

namespace pw::safemapi::sim {

class SimSafeAttachments final : public Attachments {
public:
    // `item` keeps the item alive; `holder` is the same object seen as what it holds.
    SimSafeAttachments(std::shared_ptr<outlook::Item> item, outlook::sim::ContentHolder& holder)
        : item_(std::move(item)), holder_(holder) {}

    int Count() const override;
    std::shared_ptr<Attachment> Item(int index) const override;

private:
    std::shared_ptr<outlook::Item> item_;
    outlook::sim::ContentHolder& holder_;
};

// One attachment: the content id comes from its MIME part's Content-ID when the item's body shows
// the attachment by it (an inline picture), the hidden flag from the part's
// "X-Parchwise-Attachment-Hidden" header; an attachment without either carries no such field.
class SimSafeAttachment final : public Attachment {
public:
    SimSafeAttachment(std::shared_ptr<outlook::Item> item, outlook::sim::ContentHolder& holder, std::size_t index)
        : item_(std::move(item)), holder_(holder), index_(index) {}

    std::string FileName() const override { return Content().fileName; }
    FieldValue Fields(std::int32_t propTag) const override;
    void SaveAsFile(const std::string& path) const override;

private:
    // Looked up on every call: the item's attachments may change after this object was taken.
    const outlook::sim::AttachmentContent& Content() const;

    std::shared_ptr<outlook::Item> item_;
    outlook::sim::ContentHolder& holder_;
    std::size_t index_;
};

}  // namespace pw::safemapi::sim
