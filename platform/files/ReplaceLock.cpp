#include "platform/files/ReplaceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/IgnoreErr.h"
#include "platform/files/AbandonedLock.h"
#include "platform/files/UniqueFd.h"

namespace pw::files {

namespace {

namespace fs = std::filesystem;

// Lock files lie in the private folder itself, so that nothing is left there between writes.
constexpr std::string_view kLockPrefix = "ReplaceLock-";
constexpr std::string_view kLockEnding = ".lock";
// A note holds two numbers and a path.
constexpr std::size_t kMaxNote = 8192;

std::uint64_t NameHash(std::string_view name) {
    // FNV-1a: the same in every process, unlike std::hash. Two names that meet only share a lock.
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : name) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

// By the folder's device and inode, so that every way of naming the folder gives the same lock.
fs::path LockFileOf(const fs::path& privateFolder, const fs::path& target, const WriteFailure& fail) {
    const fs::path file = FollowLinks(target, fail);
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0) throw fail(errno, target);
    char name[80];
    std::snprintf(name, sizeof name, "%llx-%llx-%016llx", static_cast<unsigned long long>(status.st_dev),
                  static_cast<unsigned long long>(status.st_ino),
                  static_cast<unsigned long long>(NameHash(file.filename().string())));
    return privateFolder / (std::string(kLockPrefix) + name + std::string(kLockEnding));
}

// Removes the hidden file a writer that died noted in the lock file, if that very file is still there
// (a file of the same name made since by someone else has another inode), and empties the note.
void RemoveNoted(int fd) {
    char text[kMaxNote];
    const ssize_t length = ::pread(fd, text, sizeof text, 0);
    if (length <= 0) return;
    std::istringstream note(std::string(text, static_cast<std::size_t>(length)));
    unsigned long long device = 0, inode = 0;
    std::string path;
    if (note >> device >> inode && note.get() == ' ' && std::getline(note, path, '\0') && !path.empty()) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && status.st_dev == device &&
            status.st_ino == inode)
            ::unlink(path.c_str());
    }
    (void)::ftruncate(fd, 0);
}

}  // namespace

ReplaceLock::ReplaceLock(const fs::path& privateFolder, const fs::path& target, const WriteFailure& fail)
    : target_(target), lockFile_(LockFileOf(privateFolder, target, fail)), fail_(fail) {
    for (;;) {
        fd_ = ::open(lockFile_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd_ < 0) throw fail_(errno, lockFile_);
        int locked;
        while ((locked = ::flock(fd_, LOCK_EX)) != 0 && errno == EINTR) {
        }
        if (locked != 0) {
            const int error = errno;
            ::close(std::exchange(fd_, -1));
            throw fail_(error, lockFile_);
        }
        // A holder before may have removed the file that was waited on.
        if (SameFile(fd_, lockFile_)) break;
        ::close(fd_);
    }
    RemoveNoted(fd_);
}

ReplaceLock::~ReplaceLock() {
    // Removed while still held: a waiter that then gets the removed file locks afresh.
    ::unlink(lockFile_.c_str());
    ::close(fd_);
}

void ReplaceLock::Note(const fs::path& hidden) {
    std::error_code ignored;
    const fs::path absolute = fs::absolute(hidden, ignored);
    struct stat status {};
    if (::lstat(absolute.c_str(), &status) != 0) throw fail_(errno, target_);
    const std::string text = std::to_string(status.st_dev) + " " + std::to_string(status.st_ino) + " " +
                             absolute.string();
    if (text.size() > kMaxNote) throw fail_(ENAMETOOLONG, target_);
    // The note lies in the private folder: a folder without room there is told by that name, not the
    // target's, whose disk may have plenty.
    if (::ftruncate(fd_, 0) != 0) throw fail_(errno, lockFile_);
    const ssize_t written = ::pwrite(fd_, text.data(), text.size(), 0);
    if (written != static_cast<ssize_t>(text.size())) throw fail_(written < 0 ? errno : ENOSPC, lockFile_);
}

void ReplaceLock::RemoveAbandoned(const fs::path& privateFolder) noexcept {
    // What cannot be looked at stays; the next writer of each target removes it in turn.
    IgnoreErr("remove abandoned replacements", [&] {
        std::error_code error;
        for (fs::directory_iterator it(privateFolder, error), end; !error && it != end; it.increment(error)) {
            const fs::path lockFile = it->path();
            const std::string name = lockFile.filename().string();
            if (!name.starts_with(kLockPrefix) || !name.ends_with(kLockEnding)) continue;
            const UniqueFd fd(::open(lockFile.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC));
            // Held by a live writer: what lies beside its target is still being written.
            if (fd.get() < 0 || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0 || !SameFile(fd.get(), lockFile)) continue;
            RemoveNoted(fd.get());
            ::unlink(lockFile.c_str());
        }
    });
}

}  // namespace pw::files
