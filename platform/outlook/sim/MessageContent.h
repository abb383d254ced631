// What an item holds, as the simulated Outlook reads it from and writes it to an .eml file.
#pragma once

#include <string>
#include <vector>

namespace pw::outlook::sim {

// The item-kind header; items without it are mail.
inline constexpr const char* kMessageClassHeader = "X-Parchwise-Message-Class";
inline constexpr const char* kMailMessageClass = "IPM.Note";

struct AttachmentContent {
    std::string fileName;
    std::string contentType;  // empty: written as application/octet-stream
    std::string bytes;
};

struct MessageContent {
    std::string messageClass = kMailMessageClass;
    std::string subject;
    // As Outlook shows it: display names (or addresses) joined by "; ".
    std::string to;
    // Plain text with CRLF line ends, as Outlook gives it.
    std::string body;
    std::vector<AttachmentContent> attachments;
};

}  // namespace pw::outlook::sim
