// A file written beside a target that takes the target's place, or a new name, only once complete.
#pragma once

#include <cstdio>
#include <filesystem>

namespace pw::sheafbinder {

// Lives in the target's folder, so the final rename is atomic: a reader sees the old file or the
// new one, never half of one.
class SiblingTempFile {
public:
    // Creates ".<target name>.<pid>.<n>.tmp" beside the target. Throws Err when it cannot.
    explicit SiblingTempFile(std::filesystem::path target);

    // Removes the files of that form beside the target whose process is gone: what a merger killed
    // while writing left behind. Call it holding the target's lock, under which every such file is
    // written. Errors are ignored.
    static void RemoveLeftovers(const std::filesystem::path& target) noexcept;
    // Removes the file unless it was published.
    ~SiblingTempFile();
    SiblingTempFile(const SiblingTempFile&) = delete;
    SiblingTempFile& operator=(const SiblingTempFile&) = delete;

    const std::filesystem::path& path() const noexcept { return path_; }
    // Open for writing until the file is published.
    std::FILE* stream() const noexcept { return stream_; }

    // Flushes to disk and renames over the target, keeping an existing target's permissions.
    void ReplaceTarget();
    // Flushes to disk and takes the name `name` unless a file of that name exists: false then,
    // and the file stays here to be offered another name.
    bool PublishAs(const std::filesystem::path& name);

private:
    void Close();

    std::filesystem::path target_;
    std::filesystem::path path_;
    std::FILE* stream_ = nullptr;
    bool published_ = false;
};

}  // namespace pw::sheafbinder
