// What a conversion wrote, reduced to what stays the same from one run to the next: the contents a
// reader sees, without the save time, random ids and the order of tables the office keeps in hashes.
#pragma once

#include <filesystem>
#include <string>

namespace pw::test {

// One fact a line: for a PDF its pages, fonts, pictures, every word with its box and every page drawn;
// for the other formats each part of the file with its size and a hash of its contents. Raises
// std::runtime_error when the file cannot be read as the format.
std::string OutputFingerprint(int format, const std::filesystem::path& file);

}  // namespace pw::test
