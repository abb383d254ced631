// The header block Outlook puts above an item's body when it saves or prints it: per kind its own fields.
#pragma once

#include <string>
#include <vector>

#include "platform/outlook/sim/ItemKind.h"
#include "platform/outlook/sim/MessageContent.h"

namespace pw::outlook::sim {

struct HeaderRow {
    std::string label;  // "From", "Sent", "Location", ...
    std::string value;
};

// The rows for the item's kind, in Outlook's order, then "Attachments" naming the attachments shown
// as such (neither hidden nor shown in the body); a row without a value is left out. `folderName`
// names the folder holding the item (a post's "Posted To").
std::vector<HeaderRow> HeaderRows(const MessageContent& content, ItemKind kind, const std::string& folderName);

// "Thursday, November 2, 2023 9:14 AM": the moment as Outlook shows it, on the reader's clock (the
// machine's time zone, TZ) whatever zone it was written in; a date alone as it was written.
std::string OutlookDateText(const TimeStamp& stamp, bool withTime = true);

}  // namespace pw::outlook::sim
