#include "tests/support/ScopedTmpfs.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace pw::test {

ScopedTmpfs::ScopedTmpfs(std::size_t bytes) : path_(dir_.path() / "disk") {
    std::filesystem::create_directory(path_);
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
    if (::mount("tmpfs", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC, options.c_str()) != 0)
        refused_ = "cannot mount a tmpfs here: " + std::string(std::strerror(errno));
}

ScopedTmpfs::~ScopedTmpfs() {
    // Detached, so that a file a failed test left open does not keep it mounted.
    if (!refused_) ::umount2(path_.c_str(), MNT_DETACH);
}

void ScopedTmpfs::FillUp() const {
    const std::string filler = (path_ / "filler").string();
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) throw std::runtime_error("cannot make " + filler + ": " + std::strerror(errno));
    const std::vector<char> block(4096, 'x');
    int error = 0;
    while (error == 0) {
        const ssize_t written = ::write(fd, block.data(), block.size());
        if (written < 0) error = errno;
    }
    ::close(fd);
    if (error != ENOSPC) throw std::runtime_error("cannot fill " + path_.string() + ": " + std::strerror(error));
}

}  // namespace pw::test
