// The customUI documents the add-in gives Outlook for its ribbons, built anew on every request.
#pragma once

#include <string>

#include "shared/SharedObjects.h"

namespace pw {

// The document for a ribbon id Outlook asks for; the empty text for ids the add-in adds nothing to.
// Never raises.
std::string GetCustomUI(SharedObjects& so, const std::string& ribbonId);

// The document for an item type ("Mail", "Post", "Appointment", "Task", "Explorer", exactly);
// the empty text for any other, and (reported) when it cannot be built.
std::string fncBuildUI(SharedObjects& so, const std::string& itemType);

// The controls of one explorer tab group, of one item context menu, and of the context menu of
// several items; a folder kind is "Mail", "Cal", "Task" or "CalTable".
std::string GetStandardXML(const std::string& kind);
std::string GetContextMenus(const std::string& kind);
std::string GetMultipleItemsContextMenu();

}  // namespace pw
