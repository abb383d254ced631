// The files handed to a run of the executable, noted in the temporary folder for as long as the
// hand-over lives: whatever becomes of the run, a later run finds by the record what it left.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/files/UniqueFd.h"

namespace pw {

// A file "pw-run-<process id>-<start time>-<unique part>" of the temporary folder, named for the
// process the files are with, one file a line with its identity on the disk (device, inode and
// modification time), so that a file made later under a name the run freed is never taken for one
// it was handed. A record
// lives while a process holds its lock or the process it is named for lives: the add-in notes what
// it hands over before it starts the run, holding the record, and then names it for the run, which
// takes it as its own. A record nobody holds, named for a process that is gone, is a dead run's.
class RunRecord {
public:
    // Notes the files that exist in a new record named for this process, and holds its lock. Raises
    // std::filesystem::filesystem_error when the record cannot be made.
    RunRecord(const std::filesystem::path& tempFolder, const std::vector<std::string>& handed);
    // Removes the record unless it was handed to another process.
    ~RunRecord();
    RunRecord(const RunRecord&) = delete;
    RunRecord& operator=(const RunRecord&) = delete;

    const std::filesystem::path& path() const noexcept { return path_; }
    // Whether this process took the record over from the one that handed it the files (Adopt).
    bool TakenOver() const noexcept { return takenOver_; }

    // The noted files that are still the very files noted, in order.
    std::vector<std::string> StillHanded() const;

    // Hands the record to `pid`, a process this one started on the files: renamed for it and this
    // process's lock let go, it lives as long as that process does, which takes it as its own
    // (Adopt). One that is gone leaves it to the next sweep. The record stays when this object goes;
    // errors are ignored.
    void HandTo(pid_t pid) noexcept;
    // The files go to no run after all (it could not be started): the record is left for the next
    // run's sweep to take as a dead run's. The record stays when this object goes.
    void Abandon() noexcept { HandTo(0); }

    // The record handed to this process for `key` (the first file it notes): one named for this
    // process, or for the process that started this one, which may not have handed it over yet. It
    // becomes this process's own, renamed for it and its lock held; nothing when there is none.
    static std::unique_ptr<RunRecord> Adopt(const std::filesystem::path& tempFolder, const std::string& key) noexcept;

    // The noted files, still the very files noted, of the records of runs that died, in order; those
    // records are removed. The records of live runs and of live hand-overs, and what they note, stay.
    static std::vector<std::string> TakeLeftovers(const std::filesystem::path& tempFolder) noexcept;

private:
    RunRecord(std::filesystem::path path, files::UniqueFd lock)
        : path_(std::move(path)), lock_(lock.release()), takenOver_(true) {}

    std::filesystem::path path_;
    int lock_ = -1;
    bool takenOver_ = false;
    bool given_ = false;
};

}  // namespace pw
