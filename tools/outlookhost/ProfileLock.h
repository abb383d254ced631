// Outlook runs once per profile: the running one holds a lock on the profile folder's lock file, which
// ends with its process however the process ends.
#pragma once

#include <filesystem>

#include "platform/files/UniqueFd.h"

namespace pw::host {

class ProfileLock {
public:
    // The file in the profile folder that the running Outlook holds locked.
    static constexpr const char* kFileName = "outlook.lock";

    // Takes the profile for this Outlook, making the folder when it is missing. Raises pw::Err naming
    // the profile when another Outlook runs on it, and naming the file when it cannot be locked.
    explicit ProfileLock(const std::filesystem::path& profile);

private:
    files::UniqueFd fd_;
};

}  // namespace pw::host
