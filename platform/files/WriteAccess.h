// Whether the user may write a file or into a folder, and if not, why, in words a user understands.
#pragma once

#include <optional>
#include <string>

namespace pw::files {

// Nothing when the user may write the file (or create files in the folder) at `path`; else why not,
// said of it: "does not exist", "is not a folder" (when `folder`), "is read-only", or "cannot be
// written (<the system's reason>)". A file or folder with no write permission for anyone counts as
// read-only for every user, the superuser too, who would otherwise write through the mark.
std::optional<std::string> WhyNotWritable(const std::string& path, bool folder);

// Whether the file system holding `path` has less room left for the user than a document takes:
// a write there that failed most likely failed for want of room.
bool NearlyFull(const std::string& path);

}  // namespace pw::files
