// What a file, folder or Outlook-folder dialog asks; the responder gives the answer.
#pragma once

#include <string>
#include <vector>

namespace pw::forms {

struct FileDialogRequest {
    bool save = false;
    std::string title;
    std::string filter;  // "Description|*.ext|..." as the caller wrote it
    int filterIndex = 0;
    std::string initialDir;
    std::string fileName;
    std::string defaultExt;
    int flags = 0;
};

struct FolderDialogRequest {
    std::string title;
    int flags = 0;
    std::string initialFolder;
};

struct OutlookFolderPickRequest {
    std::vector<std::string> folderPaths;  // every folder the user could pick, as "\\Store\Folder" paths
};

}  // namespace pw::forms
