// A file written beside the one it is to replace (or the name it is to take) and put in place only once
// it is whole on the disk: a reader sees the old file or the new one, never part of one.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Err.h"
#include "platform/files/DiskWrites.h"

namespace pw::files {

// Turns a failed step into the caller's error: the errno value, and the file the caller named (never
// the hidden sibling, which means nothing to a user).
using WriteFailure = std::function<Err(int error, const std::filesystem::path& file)>;

class SiblingFile {
public:
    // What the file is for: to replace the file at its place, or to take a new name beside it.
    enum class Purpose { Replace, NewName };

    // Creates a new hidden file ".<name>.<random>.part" beside `place`, the file to replace or the
    // first name a new file is to take. To replace, a `place` that is a symbolic link is followed: the
    // file lies beside the file the link names, which Replace then replaces, and the link stays; for a
    // new name it lies beside `place` itself. The file is created exclusively, never through a link,
    // so no file of anyone else's is ever opened. Raises fail(errno, place) when it cannot be made.
    SiblingFile(const std::filesystem::path& place, WriteFailure fail, DiskWrites& disk = RealDiskWrites(),
                Purpose purpose = Purpose::Replace);
    // Removes the file unless it was published.
    ~SiblingFile();
    SiblingFile(const SiblingFile&) = delete;
    SiblingFile& operator=(const SiblingFile&) = delete;

    // Where the bytes go until the file is published.
    const std::filesystem::path& path() const noexcept { return path_; }
    // The file Replace replaces: `place` with its links followed (for a new name, `place` itself).
    const std::filesystem::path& target() const noexcept { return target_; }

    // Adds bytes at the end. Raises when a write fails (the disk is full, ...).
    void Write(std::string_view bytes);
    // Takes as this file what another program wrote at path() (it may have put a new file there):
    // from here it is finished and published as if written here. Nothing may have been written here
    // before. Raises fail(errno, place) when nothing is there or it is no regular file.
    void Adopt();
    // Adds the whole content of the file `source` at the end. Raises fail(errno, source) when it
    // cannot be read, and as Write when a write fails.
    void WriteContentsOf(const std::filesystem::path& source);
    // Writes what is buffered, syncs the file to the disk and closes it: from here the file is whole
    // and may be read back to be checked. Raises when any of these steps fails. Once is enough.
    void Finish();
    // Finishes, gives the file the permissions of the file it replaces, and renames it over that file.
    void Replace();
    // Finishes and takes the name `name` (in the same folder) unless a file of that name exists: false
    // then, and the file stays to be offered another name.
    bool PublishAs(const std::filesystem::path& name);

private:
    void Flush();
    [[noreturn]] void Fail(int error) const;
    void Published() noexcept;

    std::filesystem::path place_;
    std::filesystem::path target_;
    std::filesystem::path path_;
    WriteFailure fail_;
    DiskWrites& disk_;
    int fd_ = -1;
    std::string buffer_;
    bool published_ = false;
};

// The file `path` names once its symbolic links are followed, link by link; `path` itself when it is
// no link. A link that names a missing file gives that file's path. Raises fail(ELOOP, path) for a
// chain of links that does not end, fail(errno, path) when a link cannot be read.
std::filesystem::path FollowLinks(const std::filesystem::path& path, const WriteFailure& fail);

}  // namespace pw::files
