// The executable's own path routines: folder part, bare extension and base name.
#pragma once

#include <string>
#include <string_view>

namespace pw {

// The path up to and including its last separator; empty when it has none.
std::string GetFolderPart(std::string_view path);

// The text after the last "." of the path (the dot excluded); the whole path when it holds no ".".
std::string GetBareExtension(std::string_view path);

// The file name of the path (the whole path when it names none) without its last "." and what follows.
std::string GetFileBaseName(std::string_view path);

}  // namespace pw
