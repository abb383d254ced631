#include "platform/outlook/sim/SimItems.h"

#include "platform/outlook/sim/SimFolder.h"

namespace pw::outlook::sim {

int SimItems::Count() const { return folder_->ItemCount(); }

std::shared_ptr<outlook::Item> SimItems::Item(int index) const { return folder_->ItemAt(index); }

outlook::ItemAddEvent& SimItems::ItemAdd() { return folder_->ItemAdded(); }

}  // namespace pw::outlook::sim
