// A recipient made from a name; the simulated Outlook resolves it against its stores only.
#pragma once

#include <string>

#include "platform/outlook/Outlook.h"

namespace pw::outlook::sim {

class SimRecipient final : public outlook::Recipient {
public:
    explicit SimRecipient(std::string name) : name_(std::move(name)) {}
    std::string Name() const override { return name_; }

private:
    std::string name_;
};

}  // namespace pw::outlook::sim
