#include "platform/files/DiskWrites.h"

#include <unistd.h>

namespace pw::files {

namespace {
class SystemDiskWrites final : public DiskWrites {
public:
    ssize_t Write(int fd, const void* data, std::size_t size) override { return ::write(fd, data, size); }
    int Sync(int fd) override { return ::fsync(fd); }
    int Close(int fd) override { return ::close(fd); }
};
}  // namespace

DiskWrites& RealDiskWrites() {
    // Holds no state: one for every caller.
    static SystemDiskWrites real;
    return real;
}

}  // namespace pw::files
