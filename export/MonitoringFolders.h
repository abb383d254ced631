// colMonitoringFolders: the sinks of the monitored folders, keyed by folder path without regard
// to letter case, in the order they were hooked; releasing a sink unhooks its folder.
#pragma once

#include <memory>

#include "export/MonitoringFolder.h"
#include "platform/scripting/OrderedMap.h"

namespace pw {

class MonitoringFolders : public scripting::OrderedMap<std::shared_ptr<cMonitoringFolder>> {
public:
    MonitoringFolders() : OrderedMap(scripting::vbTextCompare, "Collection") {}
};

}  // namespace pw
