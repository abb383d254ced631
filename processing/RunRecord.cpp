#include "processing/RunRecord.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <system_error>

#include "platform/files/StillLinked.h"

namespace pw {

namespace {

namespace fs = std::filesystem;

const std::string kPrefix = "pw-run-";
constexpr int kMakeAttempts = 5;

std::vector<std::string> Lines(const fs::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

fs::filesystem_error Failure(const std::string& what, const std::string& path, int error) {
    return fs::filesystem_error(what, path, std::error_code(error, std::generic_category()));
}

}  // namespace

RunRecord::RunRecord(const fs::path& tempFolder, const std::vector<std::string>& handed) {
    const std::string pattern = (tempFolder / (kPrefix + std::to_string(::getpid()) + "-XXXXXX")).string();
    for (int attempt = 1;; ++attempt) {
        std::string name = pattern;
        const int fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0) throw Failure("cannot make the run's record", name, errno);
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && files::StillLinked(fd)) {
            path_ = name;
            lock_ = fd;
            break;
        }
        // A sweep took the new record for a dead run's between its making and its lock, and
        // removed it: another is made.
        ::close(fd);
        if (attempt == kMakeAttempts) throw Failure("cannot lock the run's record", name, EAGAIN);
    }
    std::string text;
    for (const std::string& path : handed) text += path + "\n";
    const bool written = ::write(lock_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    if (!written) {
        const int error = errno;
        ::unlink(path_.c_str());
        ::close(lock_);
        throw Failure("cannot write the run's record", path_.string(), error);
    }
}

RunRecord::~RunRecord() {
    ::unlink(path_.c_str());
    // Held until the record is gone, so that no sweep takes it for a dead run's meanwhile.
    ::close(lock_);
}

std::vector<std::string> RunRecord::TakeLeftovers(const fs::path& tempFolder) noexcept {
    std::vector<std::string> left;
    try {
        std::vector<fs::path> records;
        std::error_code error;
        for (fs::directory_iterator entry(tempFolder, error), end; !error && entry != end; entry.increment(error))
            if (entry->path().filename().string().starts_with(kPrefix)) records.push_back(entry->path());
        for (const fs::path& record : records) {
            struct stat status {};
            if (::lstat(record.c_str(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::geteuid())
                continue;
            const int fd = ::open(record.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
            if (fd < 0) continue;
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && files::StillLinked(fd)) {
                for (std::string& path : Lines(record)) left.push_back(std::move(path));
                ::unlink(record.c_str());
            }
            ::close(fd);
        }
    } catch (...) {
        // What is not taken now stays for a later run.
    }
    return left;
}

}  // namespace pw
