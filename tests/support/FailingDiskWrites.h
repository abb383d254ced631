// Disk writes that reach the disk until the chosen call, which fails with the chosen error.
#pragma once

#include <cerrno>
#include <cstddef>

#include "platform/files/DiskWrites.h"

namespace pw::test {

class FailingDiskWrites final : public files::DiskWrites {
public:
    enum class Call { Write, Sync, Close };

    // The `nth` call (from 1) of the kind `call` fails with `error` and does nothing; every other goes
    // to the disk. A failing close still closes, as the system's does.
    FailingDiskWrites(Call call, int nth, int error) : call_(call), nth_(nth), error_(error) {}

    ssize_t Write(int fd, const void* data, std::size_t size) override {
        if (Fails(Call::Write)) return -1;
        return files::RealDiskWrites().Write(fd, data, size);
    }
    int Sync(int fd) override { return Fails(Call::Sync) ? -1 : files::RealDiskWrites().Sync(fd); }
    int Close(int fd) override {
        if (!Fails(Call::Close)) return files::RealDiskWrites().Close(fd);
        files::RealDiskWrites().Close(fd);
        errno = error_;
        return -1;
    }

    // How many calls of the failing kind were made, the failing one included.
    int calls() const { return seen_; }

private:
    bool Fails(Call call) {
        if (call != call_ || ++seen_ != nth_) return false;
        errno = error_;
        return true;
    }

    Call call_;
    int nth_;
    int error_;
    int seen_ = 0;
};

}  // namespace pw::test
