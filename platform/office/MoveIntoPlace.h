// Hands a file written in the layer's own folder over to the path the caller asked for.
#pragma once

#include <filesystem>

namespace pw::word {

// Replaces an existing file at `target`. Raises Word's error for the failure (9105 for a name the
// file system refuses as too long, else 4198) and then leaves nothing at `target`.
void MoveIntoPlace(const std::filesystem::path& staged, const std::filesystem::path& target);

}  // namespace pw::word
