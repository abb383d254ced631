// The merge itself: the listed PDFs into the target, on libqpdf.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "tools/sheafbinder/MergeRequest.h"

namespace pw::sheafbinder {

// Told each entry that was skipped and each damage that was repaired, one line each, as it happens.
using WarningSink = std::function<void(const std::string&)>;

// Merges the request's sources, in order, into its target and returns the file that now holds the
// result: the target, or with the append option the new numbered file beside it (see NumberedName).
// An entry that cannot be read is skipped with a warning. Once the target's lock token has gone
// (a growing PDF's first conversion is over), under an exclusive lock on the target, what a killed
// merger left beside it is removed, the existing target is read, the result written beside it and
// renamed into place. Throws Err when no entry can be read, when the target would be replaced but
// the user cannot write it, or when the result cannot be written; the target is then as it was.
std::filesystem::path MergePdfs(const MergeRequest& request, const WarningSink& warn);

// "<target base> (n)<extension>" beside the target: the names tried, n = 1, 2, ..., when the
// result of an append goes to a new file.
std::filesystem::path NumberedName(const std::filesystem::path& target, int n);

}  // namespace pw::sheafbinder
