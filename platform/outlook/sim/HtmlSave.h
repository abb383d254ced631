// Saving an item as HTML, as Outlook's SaveAs with olHTML writes it.
#pragma once

#include <string>

#include "platform/outlook/sim/ItemKind.h"
#include "platform/outlook/sim/MessageContent.h"

namespace pw::outlook::sim {

// Writes the HTML file at `path` (replacing one there), in UTF-8 and declared so: the header block
// of the item's kind, then the body, from its HTML rendering when it has one, else its text. The
// pictures the HTML refers to by "cid:" go into the folder beside the file named after it without
// its extension and "_files", and the HTML refers to them as "<name>_files/<picture>". Raises the file
// error naming the file when one cannot be written; the pictures written so far then go again, with
// the folder when the save made it.
void SaveItemAsHtml(const MessageContent& content, ItemKind kind, const std::string& folderName,
                    const std::string& path);

}  // namespace pw::outlook::sim
