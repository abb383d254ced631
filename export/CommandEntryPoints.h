// The export commands the user interface calls: each decides which item or items it acts on.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/outlook/Outlook.h"
#include "shared/SharedObjects.h"

namespace pw {

// The current item (the active explorer's first selected item, or the active inspector's item
// when an inspector is in front) exported with the save dialog, or converted and forwarded.
void subSaveToFile(SharedObjects& so, std::int16_t format);
void subAttachAndForward(SharedObjects& so, std::int16_t format);

// Converts the item into the temporary folder, named after its subject, and has the processing
// executable attach the document to a new mail.
void ForwardSingleItem(SharedObjects& so, const std::shared_ptr<outlook::Item>& item, std::int16_t format);

// The active explorer's selection, one document per item: one item goes as the current item does;
// several go to the batch export.
void ExportSelectedItemsSingleMode(SharedObjects& so, std::int16_t format);
void AttachAndForwardSelectedItemsSingleMode(SharedObjects& so, std::int16_t format);

// The active explorer's selection merged into one document, whatever its count.
void ExportSelectedItemsMergeMode(SharedObjects& so, std::int16_t format);
void AttachAndForwardSelectedItemsMergeMode(SharedObjects& so, std::int16_t format);

// The selection (explorer) or the open item (inspector) appended to a PDF the user picks.
void AddItemsToExistingPDF(SharedObjects& so);

// True when Outlook's active window is an explorer (or a window of another kind), false for an
// inspector or no window at all. Never raises.
bool IsExplorerActive(SharedObjects& so);

}  // namespace pw
