// Writing a whole file as the simulated Outlook writes its files: replaced in place, errors raised.
#pragma once

#include <filesystem>
#include <string_view>

namespace pw::outlook::sim {

// Creates or truncates the file and writes the bytes; raises Outlook's failure with the reason.
void WriteFileBytes(const std::filesystem::path& file, std::string_view bytes);

}  // namespace pw::outlook::sim
