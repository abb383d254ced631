#include "platform/outlook/sim/FileBytes.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/outlook/sim/SimErrors.h"

namespace pw::outlook::sim {

namespace {
Err CannotWrite(const std::filesystem::path& file, int error) {
    return OperationFailed("Cannot write " + file.string() + ": " + std::strerror(error));
}
}  // namespace

void WriteFileBytes(const std::filesystem::path& file, std::string_view bytes) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw CannotWrite(file, errno);
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            const int error = written < 0 ? errno : EIO;
            ::close(fd);
            throw CannotWrite(file, error);
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    if (::close(fd) != 0) throw CannotWrite(file, errno);
}

}  // namespace pw::outlook::sim
