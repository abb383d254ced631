#include "platform/registry/FileRegistry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Err.h"
#include "platform/files/SiblingFile.h"
#include "platform/files/UniqueFd.h"
#include "platform/registry/Hive.h"
#include "platform/registry/RegText.h"

namespace pw::registry {

namespace {

using files::UniqueFd;

LSTATUS FromErrno(int error, LSTATUS otherwise) {
    switch (error) {
        case EACCES:
        case EPERM:
        case EROFS:
            return ERROR_ACCESS_DENIED;
        case ENOSPC:
        case EDQUOT:
            return ERROR_DISK_FULL;
        default:
            return otherwise;
    }
}

UniqueFd OpenRetrying(const std::filesystem::path& path, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return UniqueFd(fd);
}

class FileRegistry final : public Registry {
public:
    FileRegistry(const std::filesystem::path& profileFolder, files::DiskWrites& disk)
        : folder_(profileFolder), file_(HiveFile(profileFolder)), lock_(file_.string() + ".lock"), disk_(disk) {}

    LSTATUS RegCreateKeyW(HKEY hKey, const std::string& lpSubKey, HKEY* phkResult) override {
        if (!phkResult) return ERROR_INVALID_PARAMETER;
        const auto path = PathBelow(hKey, lpSubKey);
        if (!path) return path.error;
        const LSTATUS result = Update([&](Hive& hive) { return hive.Create(path.value); });
        if (result != ERROR_SUCCESS) return result;
        *phkResult = NewHandle(path.value, KEY_ALL_ACCESS);
        return ERROR_SUCCESS;
    }

    LSTATUS RegOpenKeyExW(HKEY hKey, const std::string& lpSubKey, DWORD /*ulOptions*/, REGSAM samDesired,
                          HKEY* phkResult) override {
        if (!phkResult) return ERROR_INVALID_PARAMETER;
        const auto path = PathBelow(hKey, lpSubKey);
        if (!path) return path.error;
        Hive hive;
        if (const LSTATUS result = Load(hive); result != ERROR_SUCCESS) return result;
        if (!hive.Exists(path.value)) return ERROR_FILE_NOT_FOUND;
        *phkResult = NewHandle(path.value, samDesired);
        return ERROR_SUCCESS;
    }

    LSTATUS RegSetValueExW(HKEY hKey, const std::string& lpValueName, DWORD Reserved, DWORD dwType,
                           const std::uint8_t* lpData, DWORD cbData) override {
        if (Reserved != 0 || (!lpData && cbData != 0) || !IsValidName(lpValueName)) return ERROR_INVALID_PARAMETER;
        const auto key = Opened(hKey, KEY_SET_VALUE);
        if (!key) return key.error;
        std::vector<std::uint8_t> data(lpData, lpData + cbData);
        return Update([&](Hive& hive) -> std::pair<LSTATUS, bool> {
            // Another process cannot delete keys, but a hand-edited file may have lost this one.
            if (!hive.Exists(key.value)) return {ERROR_KEY_DELETED, false};
            return {ERROR_SUCCESS, hive.SetValue(key.value, lpValueName, dwType, std::move(data))};
        });
    }

    LSTATUS RegQueryValueExW(HKEY hKey, const std::string& lpValueName, DWORD* lpReserved, DWORD* lpType,
                             std::uint8_t* lpData, DWORD* lpcbData) override {
        if (lpReserved || (lpData && !lpcbData)) return ERROR_INVALID_PARAMETER;
        const auto key = Opened(hKey, KEY_QUERY_VALUE);
        if (!key) return key.error;
        Hive hive;
        if (const LSTATUS result = Load(hive); result != ERROR_SUCCESS) return result;
        if (!hive.Exists(key.value)) return ERROR_KEY_DELETED;
        const Key* found = hive.Find(key.value);
        const Value* value = found ? found->FindValue(lpValueName) : nullptr;
        if (!value) return ERROR_FILE_NOT_FOUND;
        if (lpType) *lpType = value->type;
        const auto size = static_cast<DWORD>(value->data.size());
        if (lpData) {
            if (*lpcbData < size) {
                *lpcbData = size;
                return ERROR_MORE_DATA;
            }
            std::copy(value->data.begin(), value->data.end(), lpData);
        }
        if (lpcbData) *lpcbData = size;
        return ERROR_SUCCESS;
    }

    LSTATUS RegDeleteTreeW(HKEY hKey, const std::string& lpSubKey) override {
        const auto path = PathBelow(hKey, lpSubKey);
        if (!path) return path.error;
        return Update([&](Hive& hive) -> std::pair<LSTATUS, bool> {
            if (!hive.Exists(path.value)) return {ERROR_FILE_NOT_FOUND, false};
            return {ERROR_SUCCESS, hive.Delete(path.value, lpSubKey.empty())};
        });
    }

    LSTATUS RegEnumKeyExW(HKEY hKey, DWORD dwIndex, std::string* lpName) override {
        if (!lpName) return ERROR_INVALID_PARAMETER;
        const auto key = Opened(hKey, KEY_ENUMERATE_SUB_KEYS);
        if (!key) return key.error;
        Hive hive;
        if (const LSTATUS result = Load(hive); result != ERROR_SUCCESS) return result;
        if (!hive.Exists(key.value)) return ERROR_KEY_DELETED;
        const auto names = hive.SubKeyNames(key.value);
        if (dwIndex >= names.size()) return ERROR_NO_MORE_ITEMS;
        *lpName = names[dwIndex];
        return ERROR_SUCCESS;
    }

    LSTATUS RegCloseKey(HKEY hKey) override {
        if (!RootName(hKey).empty()) return ERROR_SUCCESS;
        return handles_.erase(static_cast<std::uintptr_t>(hKey)) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
    }

private:
    struct OpenKey {
        std::string path;
        REGSAM access;
    };

    // A key path, or the code saying why there is none.
    struct PathOrError {
        std::string value;
        LSTATUS error = ERROR_SUCCESS;
        explicit operator bool() const { return error == ERROR_SUCCESS; }
    };

    PathOrError Opened(HKEY hKey, REGSAM needed) const {
        if (const auto root = RootName(hKey); !root.empty()) return {std::string(root)};
        const auto it = handles_.find(static_cast<std::uintptr_t>(hKey));
        if (it == handles_.end()) return {{}, ERROR_INVALID_HANDLE};
        if ((it->second.access & needed) != needed) return {{}, ERROR_ACCESS_DENIED};
        return {it->second.path};
    }

    PathOrError PathBelow(HKEY hKey, const std::string& subKey) const {
        auto base = Opened(hKey, 0);
        if (!base) return base;
        if (!IsValidSubKey(subKey)) return {{}, ERROR_INVALID_PARAMETER};
        if (!subKey.empty()) base.value += "\\" + subKey;
        // Deeper than the hive file may hold: made, it would make the whole hive unreadable.
        if (KeyDepth(base.value) > kMaxKeyDepth) return {{}, ERROR_INVALID_PARAMETER};
        return base;
    }

    HKEY NewHandle(std::string path, REGSAM access) {
        nextHandle_ += 4;
        handles_.emplace(nextHandle_, OpenKey{std::move(path), access});
        return HKEY{nextHandle_};
    }

    // The hive as the file holds it now. Writers replace the file by renaming a complete sibling over
    // it, so a read without the lock still sees one whole version. No file is an empty hive.
    LSTATUS Load(Hive& hive) const {
        UniqueFd fd = OpenRetrying(file_, O_RDONLY);
        if (!fd) {
            if (errno == ENOENT) {
                hive = Hive();
                return ERROR_SUCCESS;
            }
            return FromErrno(errno, ERROR_CANTREAD);
        }
        std::string text;
        char buffer[8192];
        for (;;) {
            const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
            if (got < 0) {
                if (errno == EINTR) continue;
                return FromErrno(errno, ERROR_CANTREAD);
            }
            if (got == 0) break;
            text.append(buffer, static_cast<std::size_t>(got));
        }
        ParsedHive parsed = ParseRegText(text);
        if (!parsed.hive) return ERROR_REGISTRY_CORRUPT;
        hive = std::move(*parsed.hive);
        return ERROR_SUCCESS;
    }

    // Applies one change to the file: under an exclusive lock on the lock file beside it, re-reads
    // the file (so that what other processes wrote since is kept), changes it, and when anything
    // changed writes a complete sibling, flushes it and renames it over the file.
    template <class Change>
    LSTATUS Update(Change&& change) {
        std::error_code ec;
        std::filesystem::create_directories(folder_, ec);
        if (ec) return FromErrno(ec.value(), ERROR_CANTWRITE);

        UniqueFd lock = OpenRetrying(lock_, O_RDWR | O_CREAT, 0600);
        if (!lock) return FromErrno(errno, ERROR_CANTWRITE);
        while (::flock(lock.get(), LOCK_EX) != 0) {
            if (errno != EINTR) return FromErrno(errno, ERROR_CANTWRITE);
        }

        Hive hive;
        if (const LSTATUS result = Load(hive); result != ERROR_SUCCESS) return result;
        LSTATUS result = ERROR_SUCCESS;
        bool changed = false;
        if constexpr (std::is_same_v<std::invoke_result_t<Change, Hive&>, bool>) {
            changed = change(hive);
        } else {
            std::tie(result, changed) = change(hive);
        }
        if (result != ERROR_SUCCESS || !changed) return result;
        return Replace(FormatRegText(hive));
    }

    LSTATUS Replace(const std::string& text) {
        int failure = 0;
        try {
            files::SiblingFile sibling(file_, [&](int error, const std::filesystem::path&) {
                failure = error;
                return Err(errnum::Unknown, "cannot write the hive");
            }, disk_);
            sibling.Write(text);
            sibling.Replace();
            return ERROR_SUCCESS;
        } catch (const Err&) {
            return FromErrno(failure, ERROR_CANTWRITE);
        }
    }

    std::filesystem::path folder_, file_, lock_;
    files::DiskWrites& disk_;
    std::map<std::uintptr_t, OpenKey> handles_;
    std::uintptr_t nextHandle_ = 0x1000;
};

}  // namespace

std::filesystem::path HiveFile(const std::filesystem::path& profileFolder) { return profileFolder / "registry.reg"; }

std::unique_ptr<Registry> MakeFileRegistry(const std::filesystem::path& profileFolder, files::DiskWrites& disk) {
    return std::make_unique<FileRegistry>(profileFolder, disk);
}

}  // namespace pw::registry
