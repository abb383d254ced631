// GetFolderOfPath: the folder part of a path, kept with its trailing separator.
#pragma once

#include <string>
#include <string_view>

namespace pw {

// The path up to and including its last separator, looked for after one trailing separator was
// removed (so a folder path gives the folder above it); empty when there is none.
std::string GetFolderOfPath(std::string_view path);

}  // namespace pw
