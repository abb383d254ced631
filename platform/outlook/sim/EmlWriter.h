// Writes an item as a MIME .eml file that mail programs open (CRLF line ends, RFC 2047 headers).
#pragma once

#include <filesystem>
#include <string>

#include "platform/outlook/sim/MessageContent.h"

namespace pw::outlook::sim {

// Writes into a new file in `folder` named after the subject; an existing file is never replaced
// (a number is added instead). Creates the folder when missing. Gives the new file's path.
std::filesystem::path WriteNewEml(const MessageContent& content, const std::filesystem::path& folder);

// Replaces the file at `path` with the content as a whole: readers never see half a message.
void RewriteEml(const MessageContent& content, const std::filesystem::path& path);

// A file name stem from a subject: characters file systems refuse are replaced, "Untitled" when empty.
std::string FileStemFor(const std::string& subject);

}  // namespace pw::outlook::sim
