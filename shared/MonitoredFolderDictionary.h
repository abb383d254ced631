// The monitored-folder list's dictionary: folder path to record, keys matching without regard to
// letter case (the first spelling stays), entries in the order they were added.
#pragma once

#include <memory>
#include <string>

#include "platform/scripting/OrderedMap.h"
#include "shared/MonitoredFolder.h"

namespace pw {

class MonitoredFolderDictionary : public scripting::OrderedMap<std::shared_ptr<cMonitoredFolder>> {
public:
    using Record = std::shared_ptr<cMonitoredFolder>;

    MonitoredFolderDictionary() : OrderedMap(scripting::vbTextCompare) {}

    // The record of the key; nothing when the key is missing (reading never adds an entry).
    Record Item(const std::string& key) const {
        const Record* record = Find(key);
        return record ? *record : nullptr;
    }
};

}  // namespace pw
