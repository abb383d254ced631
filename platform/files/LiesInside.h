// Whether a path lies inside a folder, as the file system resolves both.
#pragma once

#include <string>

namespace pw::files {

// True when `path` names something strictly inside `folder` (the folder itself is not inside it).
// Links, "." and ".." are resolved first, so a link in the folder pointing out of it, or a path
// climbing out with "..", is outside. A path that cannot be resolved is outside.
bool LiesInside(const std::string& path, const std::string& folder);

}  // namespace pw::files
