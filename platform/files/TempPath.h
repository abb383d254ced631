// Stands in for GetTempPathA: the user's private temporary folder, "parchwise-<uid>" under $TMPDIR
// (else under /tmp). Nothing but this user's own processes may reach into it, so the system may
// delete what lies there as its own.
#pragma once

#include <sys/types.h>

#include <string>

namespace pw::files {

// The private folder with a trailing separator, as GetTempPathA gives it; made when missing.
// Raises Err when the folder is refused (see EnsurePrivateFolder).
std::string GetTempPathA();

// The private folder's path for this process's $TMPDIR and user, without a trailing separator;
// nothing is made or checked. Composition roots hand it to the file-system object.
std::string TemporaryFolderFromEnvironment();

// The folder the private one is made in, for a $TMPDIR value (null when unset): an empty or unset
// value gives /tmp; trailing separators are dropped; the result ends in exactly one separator.
std::string TempPathFor(const char* tmpdir);

// "<TempPathFor(tmpdir)>parchwise-<uid>", without a trailing separator.
std::string PrivateTempFolderFor(const char* tmpdir, uid_t uid);

}  // namespace pw::files
