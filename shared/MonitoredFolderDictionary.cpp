#include "shared/MonitoredFolderDictionary.h"

#include <algorithm>

#include "platform/core/Err.h"
#include "platform/core/Unicode.h"

namespace pw {

std::vector<MonitoredFolderDictionary::Entry>::const_iterator MonitoredFolderDictionary::Find(
    const std::string& key) const {
    const std::string folded = FoldCase(key);
    return std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) { return entry.folded == folded; });
}

void MonitoredFolderDictionary::Add(const std::string& key, Record item) {
    if (Exists(key)) throw Err(457, "This key is already associated with an element of this collection");
    entries_.push_back(Entry{key, FoldCase(key), std::move(item)});
}

bool MonitoredFolderDictionary::Exists(const std::string& key) const { return Find(key) != entries_.end(); }

MonitoredFolderDictionary::Record MonitoredFolderDictionary::Item(const std::string& key) const {
    const auto it = Find(key);
    return it == entries_.end() ? nullptr : it->item;
}

void MonitoredFolderDictionary::Remove(const std::string& key) {
    const auto it = Find(key);
    if (it == entries_.end()) throw Err(32811, "Element not found");
    entries_.erase(it);
}

std::vector<std::string> MonitoredFolderDictionary::Keys() const {
    std::vector<std::string> keys;
    for (const auto& entry : entries_) keys.push_back(entry.key);
    return keys;
}

std::vector<MonitoredFolderDictionary::Record> MonitoredFolderDictionary::Items() const {
    std::vector<Record> items;
    for (const auto& entry : entries_) items.push_back(entry.item);
    return items;
}

}  // namespace pw
