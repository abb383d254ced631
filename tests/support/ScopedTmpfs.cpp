#include "tests/support/ScopedTmpfs.h"

#include <sys/mount.h>

#include <cerrno>
#include <cstring>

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

}  // namespace pw::test
