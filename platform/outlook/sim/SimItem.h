// An item of a kind the simulated Outlook has no own class for yet (appointments, tasks, ...).
#pragma once

#include "platform/outlook/Outlook.h"
#include "platform/outlook/sim/MessageContent.h"

namespace pw::outlook::sim {

class SimItem final : public outlook::Item {
public:
    explicit SimItem(MessageContent content) : content_(std::move(content)) {}

    std::string MessageClass() const override { return content_.messageClass; }
    std::string Subject() const override { return content_.subject; }

private:
    MessageContent content_;
};

}  // namespace pw::outlook::sim
