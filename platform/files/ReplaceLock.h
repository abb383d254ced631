// The lock a writer holds, across processes, on a file it is about to replace: kept in the private
// temporary folder, where no file of the user's can be, with a note of the hidden file the writer
// writes, so that what a writer that died left can be told apart from anyone else's file.
#pragma once

#include <sys/types.h>

#include <filesystem>

#include "platform/files/SiblingFile.h"

namespace pw::files {

class ReplaceLock {
public:
    // Blocks until this process holds the lock of `target` (its links followed: a link and the file
    // it names share one lock, and so do names the target's folder is reached by). The lock file
    // "ReplaceLock-<device>-<inode>-<name hash>.lock" lies in `privateFolder`, named by the target
    // folder's device and inode and the target's name. When the writer before died holding the lock, the hidden file it noted is
    // removed first. Raises fail(errno, target) when the target's folder cannot be reached, and
    // fail(errno, lock file) when the lock cannot be made or taken: a private folder without room is
    // told by its own name, not by the target's, whose disk may have plenty.
    ReplaceLock(const std::filesystem::path& privateFolder, const std::filesystem::path& target,
                const WriteFailure& fail);
    // Removes the lock file and lets the next writer in.
    ~ReplaceLock();
    ReplaceLock(const ReplaceLock&) = delete;
    ReplaceLock& operator=(const ReplaceLock&) = delete;

    // Notes the hidden file this writer has made beside the target, to be removed by whoever takes the
    // lock next should this process die before it is done. Raises fail(errno, lock file) when the note
    // cannot be written.
    void Note(const std::filesystem::path& hidden);

    // What writers that died holding their locks left: each noted hidden file (only if it is still the
    // very file that was noted) and the lock file. A lock a live writer holds is left alone. Errors
    // are ignored.
    static void RemoveAbandoned(const std::filesystem::path& privateFolder) noexcept;

private:
    std::filesystem::path target_;
    std::filesystem::path lockFile_;
    WriteFailure fail_;
    int fd_ = -1;
};

}  // namespace pw::files
