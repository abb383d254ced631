#include "platform/files/SiblingFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <random>
#include <utility>
#include <vector>

namespace pw::files {

namespace {

namespace fs = std::filesystem;

// Enough for a growing PDF to go out in few system calls.
constexpr std::size_t kBufferSize = 1 << 16;
// The part of the target's name the hidden name repeats, so that the whole stays under the file
// system's limit of 255 bytes.
constexpr std::size_t kNameBytesKept = 200;
// As the kernel: more links in a row than this is a loop.
constexpr int kMaxLinks = 40;

std::string KeptName(std::string name) {
    if (name.size() <= kNameBytesKept) return name;
    std::size_t cut = kNameBytesKept;
    // Never cut a UTF-8 sequence in two.
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
    return name;
}

std::string RandomHex() {
    std::random_device random;
    char digits[9];
    std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(random()));
    return digits;
}

void SyncFolder(const fs::path& folder) noexcept {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    // The new file is in place and visible; this only makes the rename outlast a power cut, so a
    // folder that cannot be synced does not undo a write that succeeded.
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

fs::path FollowLinks(const fs::path& path, const WriteFailure& fail) {
    fs::path current = path;
    for (int hops = 0; hops <= kMaxLinks; ++hops) {
        struct stat status {};
        if (::lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return current;
        std::vector<char> text(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : PATH_MAX) + 1);
        const ssize_t length = ::readlink(current.c_str(), text.data(), text.size());
        if (length < 0) throw fail(errno, path);
        if (static_cast<std::size_t>(length) >= text.size()) throw fail(ENAMETOOLONG, path);
        const fs::path named(std::string(text.data(), static_cast<std::size_t>(length)));
        current = named.is_absolute() ? named : current.parent_path() / named;
    }
    throw fail(ELOOP, path);
}

SiblingFile::SiblingFile(const fs::path& place, WriteFailure fail, DiskWrites& disk, Purpose purpose)
    : place_(place), fail_(std::move(fail)), disk_(disk) {
    target_ = purpose == Purpose::Replace ? FollowLinks(place_, fail_) : place_;
    const std::string stem = "." + KeptName(target_.filename().string()) + ".";
    for (;;) {
        path_ = target_.parent_path() / (stem + RandomHex() + ".part");
        // Created like any new file (0666 less the umask); a name taken only means another draw.
        fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd_ >= 0) break;
        if (errno != EEXIST) Fail(errno);
    }
    buffer_.reserve(kBufferSize);
}

SiblingFile::~SiblingFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!published_) ::unlink(path_.c_str());
}

void SiblingFile::Fail(int error) const { throw fail_(error, place_); }

void SiblingFile::Write(std::string_view bytes) {
    if (fd_ < 0) Fail(EBADF);
    if (buffer_.size() + bytes.size() > kBufferSize) Flush();
    if (bytes.size() >= kBufferSize) {
        buffer_ = bytes;
        Flush();
        return;
    }
    buffer_ += bytes;
}

void SiblingFile::Adopt() {
    if (fd_ < 0 || !buffer_.empty()) Fail(EBADF);
    ::close(std::exchange(fd_, -1));
    // Never through a link: the name is ours, whatever was put there.
    fd_ = ::open(path_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd_ < 0) Fail(errno);
    struct stat status {};
    if (::fstat(fd_, &status) != 0) Fail(errno);
    if (!S_ISREG(status.st_mode)) Fail(EINVAL);
}

void SiblingFile::WriteContentsOf(const fs::path& source) {
    const int fd = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw fail_(errno, source);
    std::vector<char> chunk(kBufferSize);
    try {
        for (;;) {
            const ssize_t got = ::read(fd, chunk.data(), chunk.size());
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) throw fail_(errno, source);
            if (got == 0) break;
            Write(std::string_view(chunk.data(), static_cast<std::size_t>(got)));
        }
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
}

void SiblingFile::Flush() {
    std::string_view left = buffer_;
    while (!left.empty()) {
        const ssize_t written = disk_.Write(fd_, left.data(), left.size());
        if (written < 0 && errno == EINTR) continue;
        // A write that takes nothing would never end; the disk has no room for it.
        if (written <= 0) Fail(written < 0 ? errno : ENOSPC);
        left.remove_prefix(static_cast<std::size_t>(written));
    }
    buffer_.clear();
}

void SiblingFile::Finish() {
    if (fd_ < 0) return;
    Flush();
    // Synced before any rename, so that a crash cannot leave the name on a file still empty on disk.
    if (disk_.Sync(fd_) != 0) Fail(errno);
    const int fd = std::exchange(fd_, -1);
    // A close may report a write the disk refused late (on network file systems); EINTR has closed it.
    if (disk_.Close(fd) != 0 && errno != EINTR) Fail(errno);
}

void SiblingFile::Replace() {
    Finish();
    struct stat existing {};
    if (::stat(target_.c_str(), &existing) == 0 && ::chmod(path_.c_str(), existing.st_mode & 07777) != 0) Fail(errno);
    if (::rename(path_.c_str(), target_.c_str()) != 0) Fail(errno);
    Published();
}

bool SiblingFile::PublishAs(const fs::path& name) {
    Finish();
    if (::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) != 0) {
        if (errno == EEXIST) return false;
        if (errno != EINVAL && errno != ENOSYS) throw fail_(errno, name);
        // A file system without the no-replace rename: a hard link refuses an existing name too.
        if (::link(path_.c_str(), name.c_str()) != 0) {
            if (errno == EEXIST) return false;
            throw fail_(errno, name);
        }
        ::unlink(path_.c_str());
    }
    Published();
    return true;
}

void SiblingFile::Published() noexcept {
    published_ = true;
    SyncFolder(target_.parent_path());
}

}  // namespace pw::files
