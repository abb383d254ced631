// Stands in for the Windows registry API: the calls the system makes, with Windows' result codes.
#pragma once

#include <cstdint>
#include <string>

namespace pw::registry {

using DWORD = std::uint32_t;
using LSTATUS = std::int32_t;
using REGSAM = std::uint32_t;

// An open key. The predefined roots are always open; closing one is allowed and does nothing.
enum class HKEY : std::uintptr_t {};
inline constexpr HKEY HKEY_CLASSES_ROOT{0x80000000};
inline constexpr HKEY HKEY_CURRENT_USER{0x80000001};
inline constexpr HKEY HKEY_LOCAL_MACHINE{0x80000002};
inline constexpr HKEY HKEY_USERS{0x80000003};

// Result codes, Windows' numbers.
inline constexpr LSTATUS ERROR_SUCCESS = 0;
inline constexpr LSTATUS ERROR_FILE_NOT_FOUND = 2;     // no such key or value
inline constexpr LSTATUS ERROR_ACCESS_DENIED = 5;      // the handle lacks the right, or the file may not be written
inline constexpr LSTATUS ERROR_INVALID_HANDLE = 6;
inline constexpr LSTATUS ERROR_INVALID_PARAMETER = 87;
inline constexpr LSTATUS ERROR_DISK_FULL = 112;
inline constexpr LSTATUS ERROR_MORE_DATA = 234;        // the caller's buffer is too small; the size is returned
inline constexpr LSTATUS ERROR_NO_MORE_ITEMS = 259;    // an enumeration went past the last entry
inline constexpr LSTATUS ERROR_CANTREAD = 1012;
inline constexpr LSTATUS ERROR_CANTWRITE = 1013;
inline constexpr LSTATUS ERROR_REGISTRY_CORRUPT = 1015;  // the hive cannot be read as a registry file
inline constexpr LSTATUS ERROR_KEY_DELETED = 1018;

// Value types.
inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;
inline constexpr DWORD REG_MULTI_SZ = 7;

// Access rights.
inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
inline constexpr REGSAM KEY_SET_VALUE = 0x0002;
inline constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr REGSAM KEY_READ = 0x20019;
inline constexpr REGSAM KEY_WRITE = 0x20006;
inline constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

// Key paths and value names are UTF-8 and match without regard to letter case; the first spelling
// stays. Data are bytes as Windows holds them: REG_SZ is UTF-16LE, REG_DWORD four bytes little-endian.
class Registry {
public:
    virtual ~Registry() = default;

    // Opens the key below `hKey`, creating it and the keys above it when missing, with all access.
    virtual LSTATUS RegCreateKeyW(HKEY hKey, const std::string& lpSubKey, HKEY* phkResult) = 0;
    // Opens an existing key; ERROR_FILE_NOT_FOUND when it does not exist.
    virtual LSTATUS RegOpenKeyExW(HKEY hKey, const std::string& lpSubKey, DWORD ulOptions, REGSAM samDesired,
                                  HKEY* phkResult) = 0;
    // Creates or replaces a value with `cbData` bytes from `lpData`. `Reserved` must be 0.
    virtual LSTATUS RegSetValueExW(HKEY hKey, const std::string& lpValueName, DWORD Reserved, DWORD dwType,
                                   const std::uint8_t* lpData, DWORD cbData) = 0;
    // Gives the type and the size of a value and, when `lpData` is given, its bytes. A buffer smaller
    // than the value gives ERROR_MORE_DATA with the needed size in `*lpcbData`. `lpReserved` must be null.
    virtual LSTATUS RegQueryValueExW(HKEY hKey, const std::string& lpValueName, DWORD* lpReserved, DWORD* lpType,
                                     std::uint8_t* lpData, DWORD* lpcbData) = 0;
    virtual LSTATUS RegCloseKey(HKEY hKey) = 0;
    // Deletes the key below `hKey` with its values and every key below it; with an empty `lpSubKey`,
    // the values and keys below `hKey` itself. ERROR_FILE_NOT_FOUND when there is no such key;
    // a predefined root cannot be deleted.
    virtual LSTATUS RegDeleteTreeW(HKEY hKey, const std::string& lpSubKey) = 0;
    // The name of the key's `dwIndex`-th subkey, from 0, in the order the subkeys were made;
    // ERROR_NO_MORE_ITEMS past the last.
    virtual LSTATUS RegEnumKeyExW(HKEY hKey, DWORD dwIndex, std::string* lpName) = 0;
};

}  // namespace pw::registry
