// The system calls that put a file's bytes on the disk, behind an interface so that a test can fail one.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace pw::files {

// Each member behaves as its system call: below 0 with errno set when it fails.
class DiskWrites {
public:
    virtual ~DiskWrites() = default;
    virtual ssize_t Write(int fd, const void* data, std::size_t size) = 0;
    virtual int Sync(int fd) = 0;
    virtual int Close(int fd) = 0;
};

// write, fsync and close themselves.
DiskWrites& RealDiskWrites();

}  // namespace pw::files
