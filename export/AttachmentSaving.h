// Saving an item's attachments as files into an attachments folder.
#pragma once

#include <memory>
#include <string>

#include "platform/outlook/Outlook.h"
#include "shared/SharedObjects.h"

namespace pw {

// Which attachments are saved and how the attachments folder is had; every flag is off unless named.
struct AttachmentFolderOptions {
    bool excludeInline = false;    // leave out pictures shown in the body
    bool excludeHidden = false;    // leave out attachments marked hidden
    bool useAsIs = false;          // take the folder whether it exists or not
    bool replaceExisting = false;  // replace an existing folder rather than draw a fresh name
};

// Saves the item's attachments into <folder>/<baseName>_Attachments/ and gives that folder with its
// trailing separator, also when nothing was saved into it (every attachment left out or failing);
// the empty text when the item has none (nothing is made), or the folder cannot be had or filled
// (no safe object, an error): a folder made here then stays, but for one in the temporary folder,
// which goes. `useAsIs`: take the folder whether it exists or not, files in it counting as
// clashes. Otherwise an existing folder is replaced (`replaceExisting`) or a fresh name with four
// random digits is drawn until free. Skips inline (`excludeInline`) and hidden (`excludeHidden`)
// attachments. An attachment's file name is outside input: only its cleaned last element is used,
// so nothing is written outside the folder. A clashing name is replaced when the setting says so,
// else a new name is drawn until free. Errors are reported; saves that fail are passed over.
std::string subSaveAttachmentsToFolder(SharedObjects& so, const std::shared_ptr<outlook::Item>& item,
                                       const std::string& folder, const std::string& baseName,
                                       const AttachmentFolderOptions& options);

// The attachment's file name as it may be written: its last path element ("\" and "/" both
// separate), cleaned as a subject is; "." and ".." and names with nothing left get a generated name.
std::string SafeAttachmentName(SharedObjects& so, const std::string& fileName);

// The name a clashing attachment gets: every occurrence of its extension removed, "_", four random
// digits, the extension.
std::string ClashName(SharedObjects& so, const std::string& fileName);

}  // namespace pw
