// The merger's share of the private temporary folder: what it read or sent from there is its to delete.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace pw::sheafbinder {

// Deletes each of the files that lies inside `temporaryFolder`, then the folders inside it that this
// left empty. An empty `temporaryFolder` deletes nothing; a file anywhere else stays. Errors are ignored.
void DeleteTemporaries(const std::vector<std::filesystem::path>& files, const std::string& temporaryFolder) noexcept;

}  // namespace pw::sheafbinder
