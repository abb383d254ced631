#include "platform/outlook/sim/Faults.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace pw::outlook::sim {

namespace {
constexpr std::string_view kMembers[] = {
    "Application.Version", "Application.GetNamespace", "Application.CreateItem",
    "NameSpace.GetDefaultFolder", "Explorers.Count", "Explorers.Add", "Explorer.Display",
    "MailItem.Save", "MailItem.Display", "Item.SaveAs", "Selection.Count", "Selection.Item",
};
}  // namespace

bool Faults::Known(std::string_view member) {
    return std::find(std::begin(kMembers), std::end(kMembers), member) != std::end(kMembers);
}

void Faults::FailNext(const std::string& member, Err err) {
    if (!Known(member)) throw std::invalid_argument("no failure seam for " + member);
    pending_[member].push_back(std::move(err));
}

void Faults::Check(std::string_view member) {
    auto it = pending_.find(member);
    if (it == pending_.end() || it->second.empty()) return;
    Err err = std::move(it->second.front());
    it->second.pop_front();
    throw err;
}

}  // namespace pw::outlook::sim
