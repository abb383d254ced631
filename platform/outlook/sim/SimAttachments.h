// The attachments of a mail; Add takes the file's bytes at once, since callers delete the file next.
#pragma once

#include <memory>

#include "platform/outlook/Outlook.h"

namespace pw::outlook::sim {

class SimMailItem;

class SimAttachments final : public outlook::Attachments {
public:
    explicit SimAttachments(std::shared_ptr<SimMailItem> mail) : mail_(std::move(mail)) {}

    int Count() const override;
    void Add(const std::string& path) override;

private:
    std::shared_ptr<SimMailItem> mail_;
};

}  // namespace pw::outlook::sim
