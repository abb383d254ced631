#include "platform/office/OfficeWorkFolder.h"

#include <fcntl.h>
#include <glib.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <future>
#include <system_error>

#include "platform/files/AbandonedLock.h"
#include "platform/files/FileUrl.h"
#include "platform/files/StillLinked.h"
#include "platform/office/ChildProcess.h"

namespace pw::office {

namespace fs = std::filesystem;

namespace {

const std::string kPrefix = "pw-office-";
// Inside each folder; the owner holds a lock on it for the folder's life.
constexpr const char* kLockName = ".owner";
constexpr int kMakeAttempts = 5;

// The office's pipes are socket files in the system's temporary folder, named after the pipe name
// (the folder's name) and after the profile.
void RemovePipesOf(const fs::path& root) {
    const std::string prefix = "OSL_PIPE_" + std::to_string(::getuid()) + "_";
    const std::string names[] = {root.filename().string(),
                                 OfficeWorkFolder::SingleInstancePipeName(files::FileUrl(root / "profile"))};
    for (const char* folder : {"/tmp", "/var/tmp"}) {
        for (const std::string& name : names) {
            const fs::path file = fs::path(folder) / (prefix + name);
            struct stat status {};
            if (::lstat(file.c_str(), &status) == 0 && S_ISSOCK(status.st_mode)) ::unlink(file.c_str());
        }
    }
}

std::vector<fs::path> Entries(const fs::path& folder) {
    std::vector<fs::path> entries;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
        entries.push_back(entry->path());
    return entries;
}

}  // namespace

OfficeWorkFolder::OfficeWorkFolder(const fs::path& tempFolder) {
    const std::string pattern = (fs::absolute(tempFolder) / (kPrefix + std::to_string(getpid()) + "-XXXXXX")).string();
    for (int attempt = 1;; ++attempt) {
        std::string name = pattern;
        if (!mkdtemp(name.data()))
            throw fs::filesystem_error("cannot make the office's folder", name, std::error_code(errno, std::generic_category()));
        const int lock = ::open((fs::path(name) / kLockName).c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        const int error = errno;
        if (lock >= 0 && ::flock(lock, LOCK_EX | LOCK_NB) == 0 && files::StillLinked(lock)) {
            root_ = name;
            lock_ = lock;
            break;
        }
        // Another run's sweep took the new folder for a dead run's between its making and its lock:
        // it removes it, so this run makes another.
        if (lock >= 0) ::close(lock);
        std::error_code ignored;
        fs::remove_all(name, ignored);
        if (attempt == kMakeAttempts)
            throw fs::filesystem_error("cannot lock the office's folder", name, std::error_code(error, std::generic_category()));
    }
    fs::create_directories(temp());
    fs::create_directories(home());
    fs::create_directories(stage());
}

OfficeWorkFolder::~OfficeWorkFolder() {
    Empty();
    std::error_code ignored;
    fs::remove_all(root_, ignored);
    // Held until the folder is gone, so that no sweep takes it for a dead run's meanwhile.
    ::close(lock_);
}

void OfficeWorkFolder::Empty() const noexcept {
    // The profile's folders, and beside the profile everything but the lock.
    std::vector<fs::path> parts = Entries(profile() / "user");
    for (const fs::path& entry : Entries(root_))
        if (entry.filename() != kLockName && entry != profile()) parts.push_back(entry);
    std::vector<std::future<void>> removals;
    for (const fs::path& part : parts) {
        auto remove = [part] {
            std::error_code ignored;
            fs::remove_all(part, ignored);
        };
        try {
            removals.push_back(std::async(std::launch::async, remove));
        } catch (const std::system_error&) {
            remove();  // no thread to spare
        }
    }
    for (std::future<void>& removal : removals) removal.wait();
    std::error_code ignored;
    fs::remove_all(profile(), ignored);
}

std::vector<std::string> OfficeWorkFolder::Arguments() const {
    return {"--headless",
            "--invisible",
            "--norestore",
            "--nodefault",
            "--nolockcheck",
            "--accept=pipe,name=" + pipeName() + ";urp;StarOffice.ComponentContext",
            "-env:UserInstallation=" + FileUrl(profile()),
            // No backup copy of a profile that is removed when the office ends.
            "-env:SecureUserConfig=false"};
}

std::vector<std::string> OfficeWorkFolder::Environment() const {
    // The office also writes under $HOME and leaves files in $TMPDIR: both go into this folder.
    return ChildProcess::EnvironmentWith({"TMPDIR=" + temp().string(), "HOME=" + home().string(),
                                          "SAL_USE_VCLPLUGIN=svp"});
}

std::string OfficeWorkFolder::FileUrl(const fs::path& path) { return files::FileUrl(path); }

std::string OfficeWorkFolder::SingleInstancePipeName(const std::string& profileUrl) {
    std::string utf16;
    for (char c : profileUrl) {  // the URL is ASCII: FileUrl encodes everything else
        utf16 += c;
        utf16 += '\0';
    }
    GChecksum* md5 = g_checksum_new(G_CHECKSUM_MD5);
    g_checksum_update(md5, reinterpret_cast<const guchar*>(utf16.data()), static_cast<gssize>(utf16.size()));
    guint8 digest[16];
    gsize length = sizeof digest;
    g_checksum_get_digest(md5, digest, &length);
    g_checksum_free(md5);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string name = "SingleOfficeIPC_";
    for (gsize i = 0; i < length; ++i) {
        if (digest[i] >= 16) name += kHex[digest[i] >> 4];
        name += kHex[digest[i] & 15];
    }
    return name;
}

void OfficeWorkFolder::RemoveLeftoverPipes() const { RemovePipesOf(root_); }

void OfficeWorkFolder::RemoveLeftovers(const fs::path& tempFolder) noexcept {
    // A folder without the lock file is being made, or is not one of these.
    files::ForEachAbandoned(tempFolder, kPrefix, S_IFDIR, kLockName, [](const fs::path& root, int) {
        RemovePipesOf(root);
        std::error_code ignored;
        fs::remove_all(root, ignored);
    });
}

}  // namespace pw::office
