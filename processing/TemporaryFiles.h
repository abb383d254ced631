// The run's own files: only what lies in the private temporary folder is the run's to delete.
#pragma once

#include <string>

#include "shared/SharedObjects.h"

namespace pw {

// Whether the path lies inside the temporary folder, where the add-in leaves the files a run
// converts and attaches. Only those are the run's to delete; a file given by hand stays.
bool LiesInTemporaryFolder(SharedObjects& so, const std::string& path);

// Deletes the file, or the folder with everything in it, when it lies in the temporary folder;
// then the folders inside the temporary folder that this left empty. Errors are ignored.
void DeleteFromTemporaryFolder(SharedObjects& so, const std::string& path) noexcept;

}  // namespace pw
