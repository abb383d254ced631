// The system's settings as named text values under HKEY_CURRENT_USER\Software\Brackwater\<application>.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Err.h"
#include "shared/SharedObjects.h"

namespace pw {

// Errors raised here are this base plus the registry's result code, or plus the value's type.
inline constexpr std::int32_t kRegistryErrorBase = -2147219504;  // user-defined COM errors + 2000

// Creates the key when missing and stores the text as a REG_SZ value of exactly its UTF-16
// characters (no terminating NUL). Raises "Could not open/create registry section" or "Could not
// set key value", after the key is closed.
void WriteRegistryString(SharedObjects& so, const std::string& appName, const std::string& valueName,
                         const std::string& text);

// The stored text, or `defaultText` when the key or the value is missing or the data cannot be read.
// Raises "Could not open registry section" when the key exists but cannot be opened and "Registry
// data not a string" for a value of another type, after the key is closed.
std::string ReadRegistryString(SharedObjects& so, const std::string& appName, const std::string& valueName,
                               const std::string& defaultText);

}  // namespace pw
