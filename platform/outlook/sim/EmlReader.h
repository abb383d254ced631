// Reads an item from an .eml file (RFC 5322 and MIME as any mail program exports it).
#pragma once

#include <filesystem>

#include "platform/outlook/sim/MessageContent.h"

namespace pw::outlook::sim {

// Raises when the file cannot be opened or holds no message. Text comes out as UTF-8.
MessageContent ReadEml(const std::filesystem::path& path);

// Outlook's bodies end their lines in CRLF, whatever the file used.
std::string ToCrLf(const std::string& text);

}  // namespace pw::outlook::sim
