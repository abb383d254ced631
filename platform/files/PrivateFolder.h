// A folder only its owner can reach: the private temporary folder is made and checked here.
#pragma once

#include <sys/types.h>

#include <string>

namespace pw::files {

// Makes the folder with mode 0700 when it is missing. Raises Err (permission denied, the folder and
// the reason in its description) when the name is a link, is not a folder, belongs to another user
// than `owner` or lets anyone else in; and the file error of a folder that cannot be made.
void EnsurePrivateFolder(const std::string& folder, uid_t owner);

}  // namespace pw::files
