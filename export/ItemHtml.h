// Outlook saves an item as HTML, its inline pictures in the "_files" folder beside the file.
#pragma once

#include <memory>
#include <string>

#include "platform/outlook/Outlook.h"
#include "shared/SharedObjects.h"

namespace pw {

// Has Outlook save the item as HTML at the base path followed by ".htm", or, for an empty base
// path, under a fresh temporary name claimed for it (a random number, ".htm", with the "_files"
// folder and the number's own name beside it free). Gives the HTML file's path, or the empty text
// when Outlook did not save it; a claimed name Outlook did not save is let go. A save that failed
// for a file the system refused to write (a full disk) is reported, with that file; one that Outlook
// refused for the item is not.
std::string ReplaceinlineImageCIDToFilePath(SharedObjects& so, const std::shared_ptr<outlook::Item>& item,
                                            const std::string& basePath);

}  // namespace pw
