// Merging Outlook items into one document of a format other than PDF: one page of all their bodies.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/outlook/Outlook.h"
#include "shared/SharedObjects.h"

namespace pw {

// Has Outlook save each item as HTML, joins the bodies into the first saved item's page, separated by
// "<BR><BR><HR><BR><BR>", gathers their pictures into that page's picture folder, and starts the
// processing executable on the merged page without waiting. The document goes where the user names it
// (asked whether to overwrite it when it exists), or with `forward` to a fresh name in the temporary
// folder, the executable then attaching it to a new mail. Unless forwarding, every item's attachments
// are saved beside the document into one shared folder as the settings say. Items Outlook cannot save
// add nothing; a cancelled dialog, or no item saved, ends without starting anything. Errors are
// reported, and then nothing is started.
void SaveItemsInOneDocument(SharedObjects& so, const std::shared_ptr<outlook::Selection>& items, std::int16_t format,
                            bool forward);

}  // namespace pw
