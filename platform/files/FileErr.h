// Maps a system error on a file to the number and text the scripting runtime raises for it.
#pragma once

#include <string>
#include <system_error>

#include "platform/core/Err.h"

namespace pw::files {

// `source` names the object that raised ("Scripting.FileSystemObject", "WScript.Shell").
Err FileErr(std::error_code ec, const std::string& source);
Err FileErrFromErrno(int error, const std::string& source);

}  // namespace pw::files
