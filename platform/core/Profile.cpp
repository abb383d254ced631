#include "platform/core/Profile.h"

#include <cstdlib>

namespace pw {

namespace {
const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}
}  // namespace

std::filesystem::path ProfileFolder() {
    if (const char* profile = NonEmptyEnv("PARCHWISE_PROFILE")) return profile;
    if (const char* config = NonEmptyEnv("XDG_CONFIG_HOME")) return std::filesystem::path(config) / "parchwise";
    if (const char* home = NonEmptyEnv("HOME")) return std::filesystem::path(home) / ".config" / "parchwise";
    return std::filesystem::current_path() / ".parchwise";
}

}  // namespace pw
