// Whole files read and written as bytes, for the benchmark's items, job file and /proc entries.
#pragma once

#include <filesystem>
#include <string>

namespace pw::bench {

// Empty when the file cannot be read (a process that ended between listing and reading).
std::string ReadText(const std::filesystem::path& file);

// Throws std::runtime_error when the file cannot be written.
void WriteText(const std::filesystem::path& file, const std::string& text);

}  // namespace pw::bench
