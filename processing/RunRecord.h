// The files a run of the executable was handed, noted in the temporary folder for as long as the run
// lives: a run that dies leaves its record, by which a later run finds what it left there.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace pw {

// A file "pw-run-<process id>-<unique part>" of the temporary folder, one path a line, on which the
// run holds a lock for the record's life. The system lets the lock go when the run dies: a record
// nobody holds is a dead run's. The add-in writes a page or a job file before it starts the run on
// it, so only what a run noted as its own is ever taken for a dead run's, never a file the add-in
// may still hand over.
class RunRecord {
public:
    // Raises std::filesystem::filesystem_error when the record cannot be made.
    RunRecord(const std::filesystem::path& tempFolder, const std::vector<std::string>& handed);
    // Removes the record: the run is over and has cleared away what it was handed.
    ~RunRecord();
    RunRecord(const RunRecord&) = delete;
    RunRecord& operator=(const RunRecord&) = delete;

    const std::filesystem::path& path() const noexcept { return path_; }

    // The files noted in the records of runs that died, in order; those records are removed. The
    // records of live runs, and what they note, stay.
    static std::vector<std::string> TakeLeftovers(const std::filesystem::path& tempFolder) noexcept;

private:
    std::filesystem::path path_;
    int lock_ = -1;
};

}  // namespace pw
