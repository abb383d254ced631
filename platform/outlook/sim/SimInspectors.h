// Outlook's item windows: how many are open, and the news of each new one.
#pragma once

#include <memory>

#include "platform/outlook/Outlook.h"

namespace pw::outlook::sim {

class Session;

class SimInspectors final : public outlook::Inspectors {
public:
    explicit SimInspectors(std::shared_ptr<Session> session) : session_(std::move(session)) {}
    InspectorsEvents& Events() override;
    int Count() const override;

private:
    std::shared_ptr<Session> session_;
};

}  // namespace pw::outlook::sim
