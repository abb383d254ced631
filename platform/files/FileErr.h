// Maps a system error on a file to the number and text the scripting runtime raises for it.
#pragma once

#include <string>

#include "platform/core/Err.h"

namespace pw::files {

// `error` is an errno value; `source` names the object that raised ("Scripting.FileSystemObject").
Err FileErrFromErrno(int error, const std::string& source);

}  // namespace pw::files
