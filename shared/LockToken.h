// The lock token of a growing PDF: "<pdf>_LockToken" beside it, holding "lock". It stands while the
// PDF's first conversion is under way; later items for the PDF go as appends, whose merger waits for it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pw {

inline constexpr std::string_view kLockTokenSuffix = "_LockToken";
inline constexpr std::string_view kLockTokenContent = "lock";

// The token's path for the PDF's path (with its ".pdf").
std::string LockTokenPath(std::string_view pdf);

// The PDF's token when it stands, found without regard to letter case (a token written for
// "Inbox.PDF" guards "Inbox.pdf"); nothing otherwise.
std::optional<std::filesystem::path> FindLockToken(std::string_view pdf);

}  // namespace pw
