// The items selected in an explorer, counted from 1, as they were when the selection was taken.
#pragma once

#include <memory>
#include <vector>

#include "platform/outlook/Outlook.h"

namespace pw::outlook::sim {

class SimSelection final : public outlook::Selection {
public:
    explicit SimSelection(std::vector<std::shared_ptr<outlook::Item>> items) : items_(std::move(items)) {}

    int Count() const override { return static_cast<int>(items_.size()); }
    std::shared_ptr<outlook::Item> Item(int index) const override;

private:
    std::vector<std::shared_ptr<outlook::Item>> items_;
};

}  // namespace pw::outlook::sim
