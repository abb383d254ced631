/*
 * Keeps the explorer wrappers as key and wrapper pairs in the order they were added, found by a
 * linear search on the key or on the window a wrapper follows. Add and Remove raise on a duplicate
 * or an absent key; Item and Tracking return nothing instead.
 */
#include "addin/ExplorerCollection.h"

#include <algorithm>

#include "addin/ExplorerWrapper.h"
#include "platform/core/Err.h"

namespace pw {

void ExplorerCollection::Add(const std::string& key, std::shared_ptr<cExplorer> wrapper) {
    // The check comes before the insert, so a duplicate key leaves the collection unchanged.
    if (Contains(key))
        throw Err(errnum::KeyAlreadyExists, "This key is already associated with an element of this collection");
    items_.emplace_back(key, std::move(wrapper));
}

void ExplorerCollection::Remove(const std::string& key) {
    const auto it = std::find_if(items_.begin(), items_.end(), [&](const auto& item) { return item.first == key; });
    if (it == items_.end()) throw Err(errnum::InvalidProcedureCall, "Invalid procedure call or argument");
    // Out of the list before it may go: its destruction must find the collection whole.
    const auto removed = std::move(it->second);
    items_.erase(it);
}

bool ExplorerCollection::Contains(const std::string& key) const {
    return std::any_of(items_.begin(), items_.end(), [&](const auto& item) { return item.first == key; });
}

std::vector<std::string> ExplorerCollection::Keys() const {
    std::vector<std::string> keys;
    for (const auto& item : items_) keys.push_back(item.first);
    return keys;
}

std::shared_ptr<cExplorer> ExplorerCollection::Item(const std::string& key) const {
    // Unlike Remove, a missing key is not an error here.
    for (const auto& [held, wrapper] : items_)
        if (held == key) return wrapper;
    return nullptr;
}

std::shared_ptr<cExplorer> ExplorerCollection::Tracking(const std::shared_ptr<outlook::Explorer>& explorer) const {
    // A null window, or a wrapper without one, never matches. When two wrappers follow the same
    // window, the first one added wins.
    for (const auto& [key, wrapper] : items_)
        if (wrapper && explorer && wrapper->CurrExplorer() == explorer) return wrapper;
    return nullptr;
}

}  // namespace pw
