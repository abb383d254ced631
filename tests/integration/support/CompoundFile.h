// The streams of a compound file (a .doc), read so that tests can compare documents stream by stream.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace pw::test {

// Each stream of the file by its name, its bytes cut to its size. Raises std::runtime_error when the
// file is no compound file.
std::map<std::string, std::string> CompoundFileStreams(const std::filesystem::path& file);

}  // namespace pw::test
