// Hooking the monitored folders: one sink per folder of the settings' list, built anew when the
// list is saved.
#pragma once

#include <memory>

#include "platform/outlook/Outlook.h"
#include "shared/SharedObjects.h"

namespace pw {

// A new monitor collection with a sink for every record whose folder or mailbox can be found; a
// record whose folder cannot be found is passed over without a message.
void subMonitorFolders(SharedObjects& so);

// Hooks the folder under its folder path; a folder already hooked stays hooked once, by its first sink.
void SetupFolderMonitoring(SharedObjects& so, const std::shared_ptr<outlook::Folder>& folder);

// Drops every hook and, when the list holds records, hooks them again.
void RefreshMonitorMailFolders(SharedObjects& so);

}  // namespace pw
