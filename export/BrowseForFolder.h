// modBrowseForFolder: the shell's folder browser, for choosing a destination folder.
#pragma once

#include <cstdint>
#include <string>

#include "platform/forms/FormsRuntime.h"

namespace pw {

// The chosen folder's path; the empty text when the user cancels, the chosen item has no
// file-system path, or anything fails. Never throws.
std::string BrowseForFolder(forms::FormsRuntime& forms, std::int32_t hWndOwner, const std::string& title) noexcept;

}  // namespace pw
