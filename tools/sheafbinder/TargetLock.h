// The exclusive lock one merger holds on a target PDF while it reads and replaces it.
#pragma once

#include <filesystem>

namespace pw::sheafbinder {

// Locks "<target>.lock" beside the target with flock. A lock on the target itself would not do:
// the target is replaced by rename, so a second merger would open and lock the new file while
// the first still holds the old one, and a target that does not exist yet has nothing to lock.
// The lock file is removed on release; a waiter that then finds its file gone locks afresh.
class TargetLock {
public:
    // Blocks until the lock is held. Throws Err when the lock file cannot be made (the target's
    // folder is missing or not writable).
    explicit TargetLock(const std::filesystem::path& target);
    ~TargetLock();
    TargetLock(const TargetLock&) = delete;
    TargetLock& operator=(const TargetLock&) = delete;

private:
    std::filesystem::path lockPath_;
    int fd_ = -1;
};

}  // namespace pw::sheafbinder
