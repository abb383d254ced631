// Reads an item from an .eml file (RFC 5322 and MIME as any mail program exports it).
#pragma once

#include <filesystem>

#include "platform/outlook/sim/MessageContent.h"

namespace pw::outlook::sim {

// Raises when the file cannot be opened or holds no message. Text comes out as UTF-8.
MessageContent ReadEml(const std::filesystem::path& path);

}  // namespace pw::outlook::sim
