#include "platform/files/AbandonedLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>
#include <vector>

#include "platform/files/StillLinked.h"
#include "platform/files/UniqueFd.h"

namespace pw::files {

namespace fs = std::filesystem;

bool SameFile(int fd, const fs::path& path) {
    struct stat held {}, named {};
    return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

void ForEachAbandoned(const fs::path& folder, std::string_view prefix, mode_t type, std::string_view lockName,
                      const std::function<void(const fs::path&, int)>& take) {
    std::vector<fs::path> entries;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
        if (entry->path().filename().string().starts_with(prefix)) entries.push_back(entry->path());
    for (const fs::path& entry : entries) {
        struct stat status {};
        if (::lstat(entry.c_str(), &status) != 0 || (status.st_mode & S_IFMT) != type || status.st_uid != ::geteuid())
            continue;
        const fs::path lockFile = lockName.empty() ? entry : entry / lockName;
        // Not a link: a lock file is made by its owner, never named through another file.
        const UniqueFd lock(::open(lockFile.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        if (lock && ::flock(lock.get(), LOCK_EX | LOCK_NB) == 0 && StillLinked(lock.get())) take(entry, lock.get());
    }
}

}  // namespace pw::files
