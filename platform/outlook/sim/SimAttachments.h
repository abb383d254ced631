// The attachments of an item; Add takes the file's bytes at once, since callers delete the file next.
#pragma once

#include <memory>

#include "platform/outlook/Outlook.h"

namespace pw::outlook::sim {

class ContentHolder;

class SimAttachments final : public outlook::Attachments {
public:
    explicit SimAttachments(std::shared_ptr<ContentHolder> item) : item_(std::move(item)) {}

    int Count() const override;
    void Add(const std::string& path) override;

private:
    std::shared_ptr<ContentHolder> item_;
};

}  // namespace pw::outlook::sim
