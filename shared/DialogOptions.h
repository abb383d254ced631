// The options record of the open and save dialogs: filled by the caller, read back after the dialog.
#pragma once

#include <cstdint>
#include <string>

namespace pw {

struct DialogOptions {
    std::int32_t hWndOwner = 0;     // in: owner window (0: none)
    std::string Filter;             // in: "Description|pattern|..." pairs, patterns of a pair split by ";"
    std::string FileTitle;          // out: the chosen file's name without its folder
    std::int32_t FilterIndex = 0;   // in and out: 1-based pair shown first, then the pair left selected
    std::string FileName;           // out: the chosen file's full path (its value before is not shown)
    std::string InitialDir;         // in: folder shown first (empty: the system's choice)
    std::string DialogTitle;        // in: caption (empty: the system's own)
    std::int32_t Flags = 0;         // in: the dialog's OFN_ flags, passed unchanged
};

}  // namespace pw
