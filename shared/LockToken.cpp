#include "shared/LockToken.h"

#include "platform/files/NameIgnoringCase.h"

namespace pw {

std::string LockTokenPath(std::string_view pdf) { return std::string(pdf) + std::string(kLockTokenSuffix); }

std::optional<std::filesystem::path> FindLockToken(std::string_view pdf) {
    return files::FindIgnoringCase(LockTokenPath(pdf));
}

}  // namespace pw
