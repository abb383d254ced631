// The file-system object on std::filesystem and POSIX calls: only the factory.
#pragma once

#include <memory>
#include <string>

#include "platform/files/FileSystemObject.h"

namespace pw::files {

// `temporaryFolder` is what GetSpecialFolder(TemporaryFolder) gives, made when missing and refused
// unless it is private to the user: the composition root passes TemporaryFolderFromEnvironment(),
// tests a fresh folder of their own.
std::shared_ptr<FileSystemObject> MakeLinuxFileSystemObject(std::string temporaryFolder);

}  // namespace pw::files
