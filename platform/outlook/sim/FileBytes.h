// Writing a whole file as the simulated Outlook writes its files: whole or not at all, errors raised.
#pragma once

#include <filesystem>
#include <string_view>

namespace pw::outlook::sim {

// Writes the bytes into a new file, or in place of the file there (through a link: the file it names),
// only once they are all on the disk; raises the file error naming the file and the system's reason
// ("Disk full (<file>: No space left on device)"), and the file that was there stays as it was.
void WriteFileBytes(const std::filesystem::path& file, std::string_view bytes);

}  // namespace pw::outlook::sim
