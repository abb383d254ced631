// Stands in for GetTempPathA: the system's temporary folder, from $TMPDIR or else /tmp.
#pragma once

#include <string>

namespace pw::files {

// The temporary folder with a trailing separator, as GetTempPathA gives it.
std::string GetTempPathA();

// The same folder without the trailing separator, as the file-system object's special folder gives it.
std::string TemporaryFolderFromEnvironment();

// The rule both follow, for a given $TMPDIR value (null when unset): an empty or unset value gives
// /tmp; trailing separators are dropped; the result ends in exactly one separator.
std::string TempPathFor(const char* tmpdir);

}  // namespace pw::files
