// The folder one office process owns for its life: profile, temporary files, home, and staged outputs.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace pw::office {

// A fresh folder under the run's temporary folder, so that two offices never share a profile.
// Removed with everything in it when the object goes. While the object lives it holds a lock on the
// folder, which the system lets go when this process dies: a folder nobody holds is a dead run's.
class OfficeWorkFolder {
public:
    // Raises std::filesystem::filesystem_error when the folder cannot be made.
    explicit OfficeWorkFolder(const std::filesystem::path& tempFolder);
    ~OfficeWorkFolder();
    OfficeWorkFolder(const OfficeWorkFolder&) = delete;
    OfficeWorkFolder& operator=(const OfficeWorkFolder&) = delete;

    const std::filesystem::path& root() const noexcept { return root_; }
    std::filesystem::path profile() const { return root_ / "profile"; }
    std::filesystem::path temp() const { return root_ / "tmp"; }
    std::filesystem::path home() const { return root_ / "home"; }
    std::filesystem::path log() const { return root_ / "office.log"; }
    // Where outputs are written before they are moved to the caller's path.
    std::filesystem::path stage() const { return root_ / "stage"; }

    // Unique among the runs on this machine: the folder's name, which holds this process's id and a
    // part unique in its temporary folder.
    std::string pipeName() const { return root_.filename().string(); }
    // The command line and environment that start an office on this folder, listening on the pipe.
    std::vector<std::string> Arguments() const;
    std::vector<std::string> Environment() const;

    // A file: URL of a local path, each byte outside the unreserved set percent-encoded.
    static std::string FileUrl(const std::filesystem::path& path);

    // Removes everything in the folder but the lock, the profile's folders side by side: on a busy
    // disk each removal waits its turn, and a used profile holds about a hundred entries. What
    // cannot be removed stays for the folder's own removal.
    void Empty() const noexcept;

    // Removes the socket files of the office's two pipes from the system's temporary folder, which an
    // office that is killed leaves there: once the process has ended, or once this run has connected
    // to it (the connection and the office's listening go on without them).
    void RemoveLeftoverPipes() const;
    // The office's single-instance pipe for a profile: an MD5 of the profile URL's UTF-16 text,
    // each byte in hexadecimal without leading zeros, as the office forms it.
    static std::string SingleInstancePipeName(const std::string& profileUrl);

    // Removes the folders in `tempFolder` that runs of this user left when they died, with their
    // offices' pipes. Folders of living runs stay; what cannot be removed is left for a later try.
    static void RemoveLeftovers(const std::filesystem::path& tempFolder) noexcept;

private:
    std::filesystem::path root_;
    int lock_ = -1;
};

}  // namespace pw::office
