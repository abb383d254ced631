// An inspector window: one item opened on its own.
#pragma once

#include <memory>

#include "platform/outlook/Outlook.h"

namespace pw::outlook::sim {

class SimInspector final : public outlook::Inspector {
public:
    explicit SimInspector(std::shared_ptr<outlook::Item> item) : item_(std::move(item)) {}

    std::shared_ptr<outlook::Item> CurrentItem() const override { return item_; }

private:
    std::shared_ptr<outlook::Item> item_;
};

}  // namespace pw::outlook::sim
