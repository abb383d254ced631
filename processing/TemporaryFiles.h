// The run's own files: only what lies in the private temporary folder is the run's to delete.
#pragma once

#include <string>

#include "processing/ProcessRun.h"
#include "shared/SharedObjects.h"

namespace pw {

// Whether the path lies inside the temporary folder, where the add-in leaves the files a run
// converts and attaches. Only those are the run's to delete; a file given by hand stays.
bool LiesInTemporaryFolder(SharedObjects& so, const std::string& path);

// Deletes the file, or the folder with everything in it, when it lies in the temporary folder;
// then the folders inside the temporary folder that this left empty. Errors are ignored.
void DeleteFromTemporaryFolder(SharedObjects& so, const std::string& path) noexcept;

// Makes a new folder "<n><ending>" in the temporary folder (n a fresh seven-digit number) and notes
// it among the run's temporaries. Raises when no folder can be made.
std::string MakeRunFolder(ProcessRun& run, const std::string& ending);

// Removes what the run noted in runTemporaries, as far as it lies in the temporary folder: a file,
// or a folder with everything in it. A file a merger of the run reads stays for the merger, which
// removes it when it is done, and so does the folder holding it. Errors are ignored.
void RemoveRunTemporaries(ProcessRun& run) noexcept;

}  // namespace pw
