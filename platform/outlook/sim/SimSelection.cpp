#include "platform/outlook/sim/SimSelection.h"

#include "platform/outlook/sim/Session.h"
#include "platform/outlook/sim/SimErrors.h"

namespace pw::outlook::sim {

int SimSelection::Count() const {
    Lock(session_)->Seams().Check("Selection.Count");
    return static_cast<int>(items_.size());
}

std::shared_ptr<outlook::Item> SimSelection::Item(int index) const {
    Lock(session_)->Seams().Check("Selection.Item");
    if (index < 1 || index > static_cast<int>(items_.size())) throw IndexOutOfBounds(index);
    return items_[static_cast<std::size_t>(index - 1)];
}

}  // namespace pw::outlook::sim
