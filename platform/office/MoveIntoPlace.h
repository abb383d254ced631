// Hands a file written in the layer's own folder over to the path the caller asked for.
#pragma once

#include <filesystem>
#include <functional>

#include "platform/files/DiskWrites.h"

namespace pw::word {

// Replaces the file at `target` (through a link: the file the link names) with the staged file,
// whole or not at all: the copy is written beside it, every write checked and synced, and renamed
// over it with its permissions. Raises Word's error for the failure (9105 for a name the file system
// refuses as too long, else 4198) and then leaves at `target` what was there before.
void MoveIntoPlace(const std::filesystem::path& staged, const std::filesystem::path& target,
                   files::DiskWrites& disk = files::RealDiskWrites());

// Has `write` write the new file straight into a hidden file beside `target` (the path it is given,
// which it may overwrite or replace), then checks, syncs and renames it over `target` as
// MoveIntoPlace does: no second copy. What `write` raises goes out as it is, the hidden file removed
// and `target` left as it was.
void WriteIntoPlace(const std::filesystem::path& target, const std::function<void(const std::filesystem::path&)>& write,
                    files::DiskWrites& disk = files::RealDiskWrites());

}  // namespace pw::word
