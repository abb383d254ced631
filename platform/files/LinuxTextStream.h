// Text streams on POSIX files: only the factories; the stream itself is private to its source file.
#pragma once

#include <memory>
#include <string>

#include "platform/files/TextStream.h"

namespace pw::files {

std::shared_ptr<TextStream> OpenLinuxTextStreamForReading(const std::string& path);
std::shared_ptr<TextStream> CreateLinuxTextStream(const std::string& path, bool overwrite);

}  // namespace pw::files
