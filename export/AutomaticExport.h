// Automatic export: a new item of a monitored folder exported by its folder's record, without a dialog.
#pragma once

#include <memory>

#include "platform/outlook/Outlook.h"
#include "shared/MonitoredFolder.h"
#include "shared/SharedObjects.h"

namespace pw {

// Finds the item's record (its folder's path, else the mailbox whose Inbox holds it) as the list
// is now, and exports the item by it: into the one growing PDF of a single-PDF record, else into a
// document of its own named by the record's naming scheme. An item without a record is passed
// over. Errors are reported; the item is then not exported.
void ProcessItemToDocument(SharedObjects& so, const std::shared_ptr<outlook::Item>& item);

// The record governing items of the folder at `folderPath`; nothing when there is none.
std::shared_ptr<cMonitoredFolder> GoverningRecord(SharedObjects& so, const std::string& folderPath);

}  // namespace pw
