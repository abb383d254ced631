// The items selected in an explorer, counted from 1, as they were when the selection was taken.
#pragma once

#include <memory>
#include <vector>

#include "platform/outlook/Outlook.h"

namespace pw::outlook::sim {

class Session;

class SimSelection final : public outlook::Selection {
public:
    SimSelection(std::weak_ptr<Session> session, std::vector<std::shared_ptr<outlook::Item>> items)
        : session_(std::move(session)), items_(std::move(items)) {}

    int Count() const override;
    std::shared_ptr<outlook::Item> Item(int index) const override;

private:
    std::weak_ptr<Session> session_;
    std::vector<std::shared_ptr<outlook::Item>> items_;
};

}  // namespace pw::outlook::sim
