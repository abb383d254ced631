// The monitored-folder list's dictionary: folder path to record, keys matching without regard to
// letter case (the first spelling stays), entries in the order they were added.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Err.h"
#include "shared/MonitoredFolder.h"

namespace pw {

class MonitoredFolderDictionary {
public:
    using Record = std::shared_ptr<cMonitoredFolder>;

    // Raises error 457 when the key is there already, in any letter case.
    void Add(const std::string& key, Record item);
    bool Exists(const std::string& key) const;
    // The record of the key; nothing when the key is missing (reading never adds an entry).
    Record Item(const std::string& key) const;
    // Raises error 32811 when the key is missing.
    void Remove(const std::string& key);
    void RemoveAll() { entries_.clear(); }
    std::size_t Count() const { return entries_.size(); }
    std::vector<std::string> Keys() const;
    std::vector<Record> Items() const;

private:
    struct Entry {
        std::string key;
        std::string folded;
        Record item;
    };
    std::vector<Entry>::const_iterator Find(const std::string& key) const;

    std::vector<Entry> entries_;
};

}  // namespace pw
