#include "shared/RunRecord.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <sstream>
#include <system_error>

#include "platform/core/IgnoreErr.h"
#include "platform/files/AbandonedLock.h"
#include "platform/files/StillLinked.h"
#include "shared/ProcessIdentity.h"

namespace pw {

namespace {

namespace fs = std::filesystem;

const std::string kPrefix = "pw-run-";
constexpr int kMakeAttempts = 5;

// What a record's name says: the process it is named for and its own unique part.
struct RecordName {
    pid_t pid = 0;
    std::string startTime;
    std::string unique;
};

std::string NameOf(pid_t pid, const std::string& startTime, const std::string& unique) {
    return kPrefix + std::to_string(pid) + "-" + startTime + "-" + unique;
}

std::optional<RecordName> ParseName(const std::string& name) {
    if (!name.starts_with(kPrefix)) return std::nullopt;
    std::istringstream parts(name.substr(kPrefix.size()));
    std::string pid;
    RecordName parsed;
    if (!std::getline(parts, pid, '-') || !std::getline(parts, parsed.startTime, '-') ||
        !std::getline(parts, parsed.unique) || parsed.unique.empty())
        return std::nullopt;
    try {
        std::size_t used = 0;
        parsed.pid = static_cast<pid_t>(std::stol(pid, &used));
        if (used != pid.size()) return std::nullopt;
    } catch (...) {
        return std::nullopt;
    }
    return parsed;
}

std::string StartTimeOf(pid_t pid) { return ProcessStartTime(pid).value_or("0"); }

fs::filesystem_error Failure(const std::string& what, const std::string& path, int error) {
    return fs::filesystem_error(what, path, std::error_code(error, std::generic_category()));
}

// What tells a file from one made later under its name: a freed inode is soon given to a new file,
// which has a time of its own.
std::string IdentityOf(const struct stat& status) {
    return std::to_string(status.st_dev) + " " + std::to_string(status.st_ino) + " " +
           std::to_string(status.st_mtim.tv_sec) + "." + std::to_string(status.st_mtim.tv_nsec);
}

std::optional<std::string> IdentityOf(const std::string& path) {
    struct stat status {};
    if (path.empty() || ::lstat(path.c_str(), &status) != 0) return std::nullopt;
    return IdentityOf(status);
}

// One noted file: its path and what it was on the disk when it was noted.
struct Noted {
    std::string identity;
    std::string path;

    bool Unchanged() const { return IdentityOf(path) == identity; }
};

std::string Text(const std::vector<std::string>& handed) {
    std::string text;
    for (const std::string& path : handed) {
        // What is not there is nothing to remove, and a name a later file may take.
        if (const auto identity = IdentityOf(path)) text += *identity + " " + path + "\n";
    }
    return text;
}

std::vector<Noted> Read(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) return {};
    std::string text(static_cast<std::size_t>(status.st_size), '\0');
    const ssize_t length = ::pread(fd, text.data(), text.size(), 0);
    text.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    std::vector<Noted> noted;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string device, inode, time;
        Noted file;
        if (fields >> device >> inode >> time && fields.get() == ' ' && std::getline(fields, file.path) &&
            !file.path.empty()) {
            file.identity = device + " " + inode + " " + time;
            noted.push_back(std::move(file));
        }
    }
    return noted;
}

std::vector<std::string> StillThere(const std::vector<Noted>& noted) {
    std::vector<std::string> paths;
    for (const Noted& file : noted)
        if (file.Unchanged()) paths.push_back(file.path);
    return paths;
}

// A record whose name says nothing of a process lives only while its lock is held.
RecordName NameOfRecord(const fs::path& record) { return ParseName(record.filename().string()).value_or(RecordName{}); }

// The records of the folder by name, with what their names say.
std::vector<std::pair<fs::path, RecordName>> Records(const fs::path& tempFolder) {
    std::vector<std::pair<fs::path, RecordName>> records;
    std::error_code error;
    for (fs::directory_iterator entry(tempFolder, error), end; !error && entry != end; entry.increment(error)) {
        if (entry->path().filename().string().starts_with(kPrefix))
            records.emplace_back(entry->path(), NameOfRecord(entry->path()));
    }
    return records;
}

bool Lock(int fd, int how) {
    int locked;
    while ((locked = ::flock(fd, how)) != 0 && errno == EINTR) {
    }
    return locked == 0;
}

}  // namespace

RunRecord::RunRecord(const fs::path& tempFolder, const std::vector<std::string>& handed) {
    const std::string pattern = (tempFolder / NameOf(::getpid(), StartTimeOf(::getpid()), "XXXXXX")).string();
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
    const std::string text = Text(handed);
    const bool written = ::write(lock_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    if (!written) {
        const int error = errno;
        ::unlink(path_.c_str());
        ::close(lock_);
        throw Failure("cannot write the run's record", path_.string(), error);
    }
}

RunRecord::~RunRecord() {
    if (given_) return;
    ::unlink(path_.c_str());
    // Held until the record is gone, so that no sweep takes it for a dead run's meanwhile.
    ::close(lock_);
}

std::vector<std::string> RunRecord::StillHanded() const {
    return lock_ < 0 ? std::vector<std::string>() : StillThere(Read(lock_));
}

void RunRecord::HandTo(pid_t pid) noexcept {
    if (given_) return;
    const auto name = ParseName(path_.filename().string());
    if (name) {
        const fs::path to = path_.parent_path() / NameOf(pid, StartTimeOf(pid), name->unique);
        // Renamed while still held, so that no sweep sees it between the two names. Gone already:
        // the process took it as its own first.
        if (::rename(path_.c_str(), to.c_str()) == 0) path_ = to;
    }
    given_ = true;
    ::close(lock_);
    lock_ = -1;
}

std::unique_ptr<RunRecord> RunRecord::Adopt(const fs::path& tempFolder, const std::string& key) noexcept {
    // No record is taken when the search fails: the run makes its own.
    auto adopted = IgnoreErr("adopt the run record", [&]() -> std::unique_ptr<RunRecord> {
        const pid_t self = ::getpid(), parent = ::getppid();
        const std::string selfStart = StartTimeOf(self), parentStart = StartTimeOf(parent);
        for (const auto& [record, name] : Records(tempFolder)) {
            const bool mine = name.pid == self && name.startTime == selfStart;
            const bool fromParent = name.pid == parent && name.startTime == parentStart;
            if (!mine && !fromParent) continue;
            files::UniqueFd fd(::open(record.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC));
            if (!fd) continue;
            const fs::path own = tempFolder / NameOf(self, selfStart, name.unique);
            // Held, it carries this process's name: handed over already, or renamed to it now. The
            // process that started this one holds it until it has handed it over.
            const auto takeOver = [&] {
                if (!Lock(fd.get(), LOCK_EX)) return false;
                if (!files::SameFile(fd.get(), own) && files::SameFile(fd.get(), record))
                    ::rename(record.c_str(), own.c_str());
                return files::SameFile(fd.get(), own);
            };
            // The hand-over was noted whole before this process was started.
            const std::vector<Noted> noted = Read(fd.get());
            if (!noted.empty() && noted.front().path == key && takeOver())
                return std::unique_ptr<RunRecord>(new RunRecord(own, std::move(fd)));
        }
        return nullptr;
    });
    return adopted ? std::move(*adopted) : nullptr;
}

std::vector<std::string> RunRecord::TakeLeftovers(const fs::path& tempFolder) noexcept {
    std::vector<std::string> left;
    // What is not taken now stays for a later run.
    IgnoreErr("take the dead runs' leftovers", [&] {
        files::ForEachAbandoned(tempFolder, kPrefix, S_IFREG, {}, [&](const fs::path& record, int fd) {
            // Renamed meanwhile, or named for a live process: a hand-over under way.
            const RecordName name = NameOfRecord(record);
            if (!files::SameFile(fd, record) || ProcessLives(name.pid, name.startTime)) return;
            for (std::string& path : StillThere(Read(fd))) left.push_back(std::move(path));
            ::unlink(record.c_str());
        });
    });
    return left;
}

}  // namespace pw
