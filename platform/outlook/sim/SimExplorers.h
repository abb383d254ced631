// Outlook's explorer windows, counted from 1; Add opens one on a folder without showing it.
#pragma once

#include <memory>

#include "platform/outlook/Outlook.h"

namespace pw::outlook::sim {

class Session;

class SimExplorers final : public outlook::Explorers {
public:
    explicit SimExplorers(std::shared_ptr<Session> session) : session_(std::move(session)) {}

    ExplorersEvents& Events() override;
    int Count() const override;
    std::shared_ptr<outlook::Explorer> Item(int index) const override;
    std::shared_ptr<outlook::Explorer> Add(const std::shared_ptr<outlook::Folder>& folder, int displayMode = 0) override;

private:
    std::shared_ptr<Session> session_;
};

}  // namespace pw::outlook::sim
