// What a file, folder or Outlook-folder dialog asks; the responder gives the answer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pw::forms {

// Open and save dialog flags, with the platform's numbers.
inline constexpr std::int32_t OFN_READONLY = 0x00000001;      // the read-only check box starts ticked
inline constexpr std::int32_t OFN_HIDEREADONLY = 0x00000004;  // the read-only check box is hidden

// Folder browser flags, with the platform's numbers.
inline constexpr std::int32_t BIF_RETURNONLYFSDIRS = 0x00000001;  // only file-system folders can be chosen

struct FileDialogRequest {
    bool save = false;
    std::string title;
    // Description and pattern pairs as the caller wrote them: "Description|*.ext|...", or the parts
    // separated by NUL characters as the platform's dialog takes them.
    std::string filter;
    int filterIndex = 0;  // 1-based: the pair shown first
    std::string initialDir;
    std::string fileName;
    std::string defaultExt;
    int flags = 0;
    std::int32_t hWndOwner = 0;  // 0: no owner window
};

// What the user left in a file dialog when confirming it.
struct FileDialogAnswer {
    std::string fileName;
    int filterIndex = 0;  // 1-based: the pair left selected
};

struct FolderDialogRequest {
    std::string title;
    int flags = 0;
    std::string initialFolder;
    std::int32_t hWndOwner = 0;  // 0: no owner window
};

// The safe-object library's address book, as its caller asks for it.
struct AddressBookRequest {
    std::string title;
    bool oneAddress = false;       // only one recipient can be picked
    bool forceResolution = false;  // every name must resolve to an entry
    int recipLists = 1;            // how many recipient lists the dialog shows
    std::string toLabel, ccLabel, bccLabel;
};

// An entry of the address book the user picked.
struct AddressBookEntry {
    std::string name;
    std::string type;  // "EX" for an Exchange user, "SMTP" for an Internet address
    std::string address;
    std::string smtpAddress;
};

struct OutlookFolderPickRequest {
    std::vector<std::string> folderPaths;  // every folder the user could pick, as "\\Store\Folder" paths
};

}  // namespace pw::forms
