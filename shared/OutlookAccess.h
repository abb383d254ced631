// modOutlookCode: the one way to reach Outlook. None of these raises to its caller.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/com/Object.h"
#include "platform/outlook/Outlook.h"
#include "shared/SharedObjects.h"

namespace pw {

namespace forms {
class Form;
}

// Attaches to or starts Outlook when there is no Application yet, gates on its version, and makes
// sure an explorer is open on the given default folder.
void StartOutlook(SharedObjects& so, std::int32_t folderType);

// Outlook's major version, cached once read; 0 (reported) when it cannot be read.
std::int16_t GetVersion(SharedObjects& so);

// "\\Store\Folder\Sub" for a folder; a top-level folder gives "\\" and its name.
std::string GetFullFolderPath(const std::shared_ptr<outlook::Folder>& folder,
                              const std::shared_ptr<outlook::NameSpace>& nameSpace);

// The folder a path names, or a mailbox name's shared inbox; nothing when it cannot be found.
std::shared_ptr<outlook::Folder> GetFolderFromPath(SharedObjects& so, const std::string& path);

std::shared_ptr<outlook::Folder> PickOutlookFolder(SharedObjects& so, forms::Form* form);

void OpenOutlookExplorer(SharedObjects& so, std::int32_t folderType);

com::ObjectPtr CreateObjectWithOutlook(SharedObjects& so, const std::string& progId, bool outlookFirst);

void ShowFormModal(forms::Form& form);

}  // namespace pw
