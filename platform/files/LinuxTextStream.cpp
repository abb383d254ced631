#include "platform/files/LinuxTextStream.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/FileErr.h"

namespace pw::files {

namespace {

constexpr const char* kSource = "Scripting.TextStream";

class LinuxTextStream final : public TextStream {
public:
    LinuxTextStream(int fd, bool writing) : fd_(fd), writing_(writing) {}
    ~LinuxTextStream() override {
        if (fd_ >= 0) ::close(fd_);
    }

    bool AtEndOfStream() override {
        if (writing_) throw BadMode();
        return !FillBuffer();
    }

    std::string ReadAll() override {
        if (writing_) throw BadMode();
        if (!FillBuffer()) throw Err(errnum::InputPastEnd, "Input past end of file", kSource);
        std::string text = std::move(buffer_);
        buffer_.clear();
        while (ReadChunk(text)) {
        }
        return text;
    }

    void Write(const std::string& Text) override {
        if (!writing_) throw BadMode();
        const char* data = Text.data();
        std::size_t left = Text.size();
        while (left > 0) {
            const ssize_t n = ::write(Fd(), data, left);
            if (n < 0) {
                if (errno == EINTR) continue;
                throw FileErrFromErrno(errno, kSource);
            }
            data += n;
            left -= static_cast<std::size_t>(n);
        }
    }

    void Close() override {
        if (fd_ < 0) return;
        const int fd = fd_;
        fd_ = -1;
        // A written file is on the disk before Close returns, so that it can replace another safely.
        const int syncError = writing_ && ::fsync(fd) != 0 ? errno : 0;
        const int closeError = ::close(fd) != 0 ? errno : 0;
        if (syncError != 0) throw FileErrFromErrno(syncError, kSource);
        if (closeError != 0 && closeError != EINTR) throw FileErrFromErrno(closeError, kSource);
    }

private:
    static Err BadMode() { return Err(errnum::BadFileMode, "Bad file mode", kSource); }

    int Fd() const {
        if (fd_ < 0) throw Err(errnum::BadFileMode, "Bad file mode", kSource);
        return fd_;
    }

    // Appends one chunk of the file to `into`; false at the end of the file.
    bool ReadChunk(std::string& into) {
        char chunk[65536];
        for (;;) {
            const ssize_t n = ::read(Fd(), chunk, sizeof chunk);
            if (n < 0) {
                if (errno == EINTR) continue;
                throw FileErrFromErrno(errno, kSource);
            }
            into.append(chunk, static_cast<std::size_t>(n));
            return n > 0;
        }
    }

    bool FillBuffer() { return !buffer_.empty() || ReadChunk(buffer_); }

    int fd_;
    bool writing_;
    std::string buffer_;
};

int OpenOrThrow(const std::string& path, int flags) {
    for (;;) {
        const int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
        if (fd >= 0) return fd;
        if (errno != EINTR) throw FileErrFromErrno(errno, kSource);
    }
}

}  // namespace

std::shared_ptr<TextStream> OpenLinuxTextStreamForReading(const std::string& path) {
    return std::make_shared<LinuxTextStream>(OpenOrThrow(path, O_RDONLY), false);
}

std::shared_ptr<TextStream> CreateLinuxTextStream(const std::string& path, bool overwrite) {
    const int flags = O_WRONLY | O_CREAT | (overwrite ? O_TRUNC : O_EXCL);
    return std::make_shared<LinuxTextStream>(OpenOrThrow(path, flags), true);
}

}  // namespace pw::files
