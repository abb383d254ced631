// Read before anything else (-include) by every file of a build type in which GCC 12 reports its false
// -Wrestrict inside std::string's own code (see StringRestrictGuard.cmake): inlined into a
// concatenation such as `"." + name`, the memcpy of basic_string's insert is said to copy exabytes at
// negative offsets (GCC bug 105651). std::string handles overlap itself, so no -Wrestrict inside its
// code can be true. A diagnostic pragma holds where a warning's location lies, also through inlining:
// <string> is read first, inside the region below, so that only warnings located in libstdc++'s own
// headers are silenced, and a -Wrestrict in our code is still reported.
#pragma once

// The C library <string> pulls in is read outside the region: with _FORTIFY_SOURCE its functions are
// inline wrappers, and an overlapping sprintf of ours would be located in them.
#include <cstdio>
#include <cstdlib>
#include <cwchar>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#include <string>
#pragma GCC diagnostic pop
