#include "platform/outlook/sim/SimSelection.h"

#include "platform/outlook/sim/SimErrors.h"

namespace pw::outlook::sim {

std::shared_ptr<outlook::Item> SimSelection::Item(int index) const {
    if (index < 1 || index > Count()) throw IndexOutOfBounds(index);
    return items_[static_cast<std::size_t>(index - 1)];
}

}  // namespace pw::outlook::sim
