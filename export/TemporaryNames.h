// Temporary names of the export engine: random numbers, drawn again while the name, or a name the
// system will put beside it, is taken, so that two exports running at once never share one.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "shared/SharedObjects.h"

namespace pw {

// How many names are drawn before giving up.
inline constexpr int kMaxNameDraws = 100;

// A number n from RandomNumber(lower, upper) for which no file or folder <folder>/<n><ending>
// exists for any of the endings. Raises error 58 when kMaxNameDraws draws found none.
std::int32_t DrawFreeNumber(SharedObjects& so, const std::string& folder, std::int32_t lower, std::int32_t upper,
                            std::initializer_list<std::string_view> endings);

// A number n from RandomNumber(lower, upper) for which no file directly in the folder has a name
// beginning with <prefix><n>: a stem that every name made from it leaves free. The bounds must give
// numbers of one width, so that one stem is never the beginning of another. Raises error 58 when
// kMaxNameDraws draws found none.
std::int32_t DrawFreeStem(SharedObjects& so, const std::string& folder, const std::string& prefix, std::int32_t lower,
                          std::int32_t upper);

// Claims <folder>/<n><ending> as a new empty file, for a number n drawn as DrawFreeNumber draws
// it with `besides` being free too; the file is created exclusively, and a number another process
// claimed first is drawn again. Gives the file's path; raises error 58 when no name could be claimed.
std::string ClaimTemporaryFile(SharedObjects& so, const std::string& folder, std::int32_t lower, std::int32_t upper,
                               const std::string& ending, std::initializer_list<std::string_view> besides);

// Claims <folder>/<n><ending> as a new folder, n drawn as DrawFreeNumber draws it; a number another
// process claimed first is drawn again. Gives the folder's path; raises error 58 when no name could
// be claimed, and the file error when the folder cannot be made.
std::string ClaimTemporaryFolder(SharedObjects& so, const std::string& folder, std::int32_t lower, std::int32_t upper,
                                 const std::string& ending);

// Creates the file exclusively, empty; false when the name is taken or the file cannot be made.
bool CreateFileExclusively(SharedObjects& so, const std::string& path);

}  // namespace pw
