#include "tools/sheafbinder/SiblingTempFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <utility>

#include "tools/sheafbinder/SystemErr.h"

namespace pw::sheafbinder {

SiblingTempFile::SiblingTempFile(std::filesystem::path target) : target_(std::move(target)) {
    const std::filesystem::path folder = target_.parent_path();
    const std::string stem = "." + target_.filename().string() + "." + std::to_string(::getpid()) + ".";
    // Created like any new file (0666 less the umask); a leftover of a dead process only moves us on.
    for (int n = 0;; ++n) {
        path_ = folder / (stem + std::to_string(n) + ".tmp");
        const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            stream_ = ::fdopen(fd, "wb");
            if (stream_) return;
            const int error = errno;
            ::close(fd);
            ::unlink(path_.c_str());
            throw SystemErr("cannot write beside " + target_.string(), error);
        }
        if (errno != EEXIST) throw SystemErr("cannot write beside " + target_.string(), errno);
    }
}

SiblingTempFile::~SiblingTempFile() {
    if (stream_) std::fclose(stream_);
    if (!published_) ::unlink(path_.c_str());
}

void SiblingTempFile::Close() {
    if (!stream_) return;
    std::FILE* stream = std::exchange(stream_, nullptr);
    // Synced before the rename, so that a crash cannot leave the name on an empty file.
    const bool written = std::fflush(stream) == 0 && ::fsync(::fileno(stream)) == 0;
    const int error = errno;
    if (std::fclose(stream) != 0 || !written) throw SystemErr("cannot write " + path_.string(), written ? errno : error);
}

void SiblingTempFile::ReplaceTarget() {
    Close();
    struct stat existing {};
    if (::stat(target_.c_str(), &existing) == 0 && ::chmod(path_.c_str(), existing.st_mode & 07777) != 0)
        throw SystemErr("cannot write " + target_.string(), errno);
    if (::rename(path_.c_str(), target_.c_str()) != 0) throw SystemErr("cannot replace " + target_.string(), errno);
    published_ = true;
}

bool SiblingTempFile::PublishAs(const std::filesystem::path& name) {
    Close();
    if (::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) != 0) {
        if (errno == EEXIST) return false;
        if (errno != EINVAL && errno != ENOSYS) throw SystemErr("cannot write " + name.string(), errno);
        // A file system without the no-replace rename: a hard link refuses an existing name too.
        if (::link(path_.c_str(), name.c_str()) != 0) {
            if (errno == EEXIST) return false;
            throw SystemErr("cannot write " + name.string(), errno);
        }
        ::unlink(path_.c_str());
    }
    published_ = true;
    return true;
}

}  // namespace pw::sheafbinder
