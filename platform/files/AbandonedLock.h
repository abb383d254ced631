// What processes that died left in a temporary folder: each of their entries carries a lock file
// that its maker holds for as long as it lives, so an entry whose lock nobody holds is a leftover.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string_view>

namespace pw::files {

// Whether the descriptor holds the very file that carries the name now: one removed or replaced
// since it was opened does not.
bool SameFile(int fd, const std::filesystem::path& path);

// Calls `take` with each entry of `folder` whose name starts with `prefix` that is this user's and of
// `type` (S_IFREG, S_IFDIR; a link is none), and whose lock file (`lockName` inside the entry, or the
// entry itself when `lockName` is empty) no process holds and that still has a name; the lock is held
// during the call and `take` gets its descriptor. The entries are listed before the first call, so
// `take` may remove them. What cannot be read is passed over.
void ForEachAbandoned(const std::filesystem::path& folder, std::string_view prefix, mode_t type,
                      std::string_view lockName, const std::function<void(const std::filesystem::path&, int)>& take);

}  // namespace pw::files
