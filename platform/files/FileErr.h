// Maps a system error on a file to the number and text the scripting runtime raises for it.
#pragma once

#include <filesystem>
#include <string>

#include "platform/core/Err.h"

namespace pw::files {

// `error` is an errno value; `source` names the object that raised ("Scripting.FileSystemObject").
Err FileErrFromErrno(int error, const std::string& source);

// The same, the file it failed on and the system's reason after the text: "Disk full (<file>: No
// space left on device)", so that the user learns which file, and so which folder, it was.
Err FileErrFromErrno(int error, const std::string& source, const std::filesystem::path& file);

// Whether the error is one the file system gave (a number FileErrFromErrno raises): a write refused
// for want of room or rights, not a caller refusing its work.
bool IsFileErr(const Err& err);

}  // namespace pw::files
