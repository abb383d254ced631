// The items of a folder, counted from 1.
#pragma once

#include <memory>

#include "platform/outlook/Outlook.h"

namespace pw::outlook::sim {

class SimFolder;

class SimItems final : public outlook::Items {
public:
    explicit SimItems(std::shared_ptr<SimFolder> folder) : folder_(std::move(folder)) {}

    int Count() const override;
    std::shared_ptr<outlook::Item> Item(int index) const override;
    outlook::ItemAddEvent& ItemAdd() override;

private:
    std::shared_ptr<SimFolder> folder_;
};

}  // namespace pw::outlook::sim
