// What a writer leaves that dies while it replaces a file: its hidden file beside the target, noted in
// the target's lock in the private temporary folder.
#pragma once

#include <filesystem>

namespace pw::test {

// A child process takes the target's lock, writes its hidden file beside the target, notes it and ends
// without releasing anything. Gives the hidden file.
std::filesystem::path LeaveWhatADeadWriterLeaves(const std::filesystem::path& privateFolder,
                                                 const std::filesystem::path& target);

}  // namespace pw::test
