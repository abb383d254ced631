// A collection as this layer gives it: the members found when it was asked for (Word's Fields and
// Shapes, Excel's Worksheets).
#pragma once

#include <memory>
#include <vector>

#include "platform/office/WordErrors.h"

namespace pw::office {

template <class CollectionT, class ItemT>
class SnapshotCollection final : public CollectionT {
public:
    explicit SnapshotCollection(std::vector<std::shared_ptr<ItemT>> items) : items_(std::move(items)) {}

    int Count() const override { return static_cast<int>(items_.size()); }
    // From 1, as Word counts; error 5941 outside, as Word raises for a missing member.
    std::shared_ptr<ItemT> Item(int index) const override {
        if (index < 1 || index > Count()) throw word::NoSuchMember(index);
        return items_[static_cast<std::size_t>(index - 1)];
    }

private:
    std::vector<std::shared_ptr<ItemT>> items_;
};

}  // namespace pw::office
