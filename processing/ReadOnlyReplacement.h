// A document marked read-only replaced all the same, where the user's setting asked for it: automatic
// export whose folder replaces the documents of earlier items.
#pragma once

#include <cstdint>
#include <string>

#include "processing/ProcessRun.h"

namespace pw {

// Converts as ConvertRTF2WordDocuments does, but a file at the output (destination + the format's
// extension) that the user may not write, in a folder the user may, is replaced all the same: the
// document is written in a folder of the run's own first and then put in that file's place whole,
// with that file's permissions. Until then the file stays as it was, also when anything fails, which
// is reported. Gives the output path, or empty when nothing was written there.
std::string ConvertReplacingReadOnly(ProcessRun& run, const std::string& source, std::string& destination,
                                     std::int32_t format);

}  // namespace pw
