// The merge itself: the listed PDFs into the target, on libqpdf.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/files/DiskWrites.h"
#include "tools/sheafbinder/LockTokenWait.h"
#include "tools/sheafbinder/MergeRequest.h"

namespace pw::sheafbinder {

// Told each entry that was skipped and each damage that was repaired, one line each, as it happens.
using WarningSink = std::function<void(const std::string&)>;

// What a merge needs beside its request.
struct MergeContext {
    // The user's private temporary folder, where the target's lock is kept.
    std::filesystem::path privateFolder;
    // Whether the run that started the merger holds a turn in the growing PDF's queue; asked while the
    // target's lock token stands.
    std::function<bool()> holdsQueueTurn = [] { return false; };
    std::function<void()> pause = PauseAMoment;
    // How the result reaches the disk.
    std::reference_wrapper<files::DiskWrites> disk = files::RealDiskWrites();
};

// Merges the request's sources, in order, into its target and returns the file that now holds the
// result: the target, or with the append option the new numbered file beside it (see NumberedName).
// An entry that cannot be read is skipped with a warning. A target that is a symbolic link is written
// through: the file it names is read and replaced, and the link stays. While a merge that holds a
// queue turn finds the target's lock token standing, it waits (a growing PDF's first conversion is
// under way). Then, under the target's lock (see files::ReplaceLock), what a merger that died left
// is removed, the existing target is read, the result written beside it, read back and checked, and
// renamed into place. Throws Err when no entry can be read, when the target would be replaced but the
// user cannot write it, or when the result cannot be written whole; the target is then byte for byte
// as it was and nothing is left beside it.
std::filesystem::path MergePdfs(const MergeRequest& request, const WarningSink& warn, const MergeContext& context);

// "<target base> (n)<extension>" beside the target: the names tried, n = 1, 2, ..., when the
// result of an append goes to a new file.
std::filesystem::path NumberedName(const std::filesystem::path& target, int n);

}  // namespace pw::sheafbinder
