#include "tools/sheafbinder/SiblingTempFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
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

namespace {

// The process id in "<pid>.<n>.tmp", or nothing when the text has another form.
std::optional<pid_t> WriterOf(std::string_view rest) {
    const auto point = rest.find('.');
    if (point == std::string_view::npos || point == 0 || !rest.ends_with(".tmp")) return std::nullopt;
    const std::string_view pid = rest.substr(0, point), n = rest.substr(point + 1, rest.size() - point - 5);
    const auto digits = [](std::string_view text) {
        return !text.empty() && text.size() <= 9 &&
               std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (!digits(pid) || !digits(n)) return std::nullopt;
    return static_cast<pid_t>(std::stol(std::string(pid)));
}

bool Alive(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

}  // namespace

void SiblingTempFile::RemoveLeftovers(const std::filesystem::path& target) noexcept {
    try {
        const std::string prefix = "." + target.filename().string() + ".";
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(target.parent_path(), ec)) {
            const std::string name = entry.path().filename().string();
            if (!name.starts_with(prefix)) continue;
            const auto writer = WriterOf(std::string_view(name).substr(prefix.size()));
            if (writer && *writer != ::getpid() && !Alive(*writer)) ::unlink(entry.path().c_str());
        }
    } catch (...) {
        // A folder that cannot be listed keeps what it holds.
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
