#include "shared/RegistryStore.h"

#include <vector>

#include "platform/core/Err.h"
#include "platform/core/Unicode.h"
#include "platform/registry/Registry.h"

namespace pw {

namespace {

using namespace registry;

std::string KeyPath(const std::string& appName) { return "Software\\Brackwater\\" + appName; }

Registry& RegistryOf(const SharedObjects& so) {
    if (!so.registry) throw ObjectNotSet("registry");
    return *so.registry;
}

Err RegistryErr(std::int64_t code, const char* description, const SharedObjects& so) {
    // Types and codes are unsigned to the registry; the sum wraps into the error number's range.
    return Err(static_cast<std::int32_t>(kRegistryErrorBase + code), description, so.identity.shortTitle);
}

// Closes the key on every way out, so that an error reaches the caller with the key already closed.
class KeyCloser {
public:
    KeyCloser(Registry& reg, HKEY key) : reg_(reg), key_(key) {}
    KeyCloser(const KeyCloser&) = delete;
    KeyCloser& operator=(const KeyCloser&) = delete;
    // A key that will not close has nothing left to give; its result is dropped on purpose.
    ~KeyCloser() { (void)reg_.RegCloseKey(key_); }

private:
    Registry& reg_;
    HKEY key_;
};

}  // namespace

void WriteRegistryString(SharedObjects& so, const std::string& appName, const std::string& valueName,
                         const std::string& text) {
    Registry& reg = RegistryOf(so);
    HKEY key{};
    if (const LSTATUS result = reg.RegCreateKeyW(HKEY_CURRENT_USER, KeyPath(appName), &key); result != ERROR_SUCCESS)
        throw RegistryErr(result, "Could not open/create registry section", so);
    KeyCloser closer(reg, key);
    const std::vector<std::uint8_t> data = Utf16LeBytes(Utf8ToUtf16(text));
    if (const LSTATUS result =
            reg.RegSetValueExW(key, valueName, 0, REG_SZ, data.data(), static_cast<DWORD>(data.size()));
        result != ERROR_SUCCESS)
        throw RegistryErr(result, "Could not set key value", so);
}

std::string ReadRegistryString(SharedObjects& so, const std::string& appName, const std::string& valueName,
                               const std::string& defaultText) {
    Registry& reg = RegistryOf(so);
    HKEY key{};
    const LSTATUS opened = reg.RegOpenKeyExW(HKEY_CURRENT_USER, KeyPath(appName), 0, KEY_READ, &key);
    if (opened == ERROR_FILE_NOT_FOUND) return defaultText;
    if (opened != ERROR_SUCCESS) throw RegistryErr(opened, "Could not open registry section", so);
    KeyCloser closer(reg, key);

    DWORD type = REG_NONE;
    DWORD size = 0;
    if (reg.RegQueryValueExW(key, valueName, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return defaultText;
    if (type != REG_SZ) throw RegistryErr(type, "Registry data not a string", so);
    if (size == 0) return {};

    // Whole characters, at least the reported size.
    std::vector<std::uint8_t> buffer(size + size % 2);
    DWORD got = static_cast<DWORD>(buffer.size());
    if (reg.RegQueryValueExW(key, valueName, nullptr, nullptr, buffer.data(), &got) != ERROR_SUCCESS)
        return defaultText;
    std::u16string text = Utf16FromLeBytes(buffer.data(), got);
    if (!text.empty() && text.back() == u'\0') text.pop_back();
    return Utf16ToUtf8(text);
}

}  // namespace pw
