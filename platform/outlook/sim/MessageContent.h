// What an item holds, as the simulated Outlook reads it from and writes it to an .eml file.
#pragma once

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/outlook/sim/Text.h"

namespace pw::outlook::sim {

// The item-kind header; items without it are mail.
inline constexpr const char* kMessageClassHeader = "X-Parchwise-Message-Class";
inline constexpr const char* kMailMessageClass = "IPM.Note";
// Headers "X-Parchwise-<Property>" carry the fields of the other kinds (Location, Start, DueDate, ...).
inline constexpr const char* kFieldHeaderPrefix = "X-Parchwise-";
// A part carrying this header with the value "true", "yes" or "1" is a hidden attachment.
inline constexpr const char* kHiddenAttachmentHeader = "X-Parchwise-Attachment-Hidden";

// A moment as a header wrote it: the instant, and the offset from UTC it was written in.
struct TimeStamp {
    std::chrono::sys_seconds utc;
    int offsetMinutes = 0;
};

struct AttachmentContent {
    std::string fileName;
    std::string contentType;  // empty: written as application/octet-stream
    std::string bytes;
    std::string contentId;    // the part's Content-ID without its angle brackets; empty when none
    bool hidden = false;
    // Shown in the body: its HTML refers to the content id. Some mail programs give every part a
    // Content-ID; only the body's use makes a picture inline.
    bool inBody = false;
};

// Field names compare ignoring ASCII case, as header names do.
struct NameLess {
    bool operator()(const std::string& a, const std::string& b) const {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                            [](char x, char y) { return LowerAscii(x) < LowerAscii(y); });
    }
};

struct MessageContent {
    std::string messageClass = kMailMessageClass;
    std::string subject;
    // As Outlook shows it: display names (or addresses) joined by "; ".
    std::string to;
    std::string cc;
    std::string fromName;
    std::string fromAddress;
    std::optional<TimeStamp> sent;      // the Date header
    std::optional<TimeStamp> received;  // the newest Received header, else the Date header
    // Plain text with CRLF line ends, as Outlook gives it.
    std::string body;
    // The HTML rendering of the body as its part holds it, or empty; `htmlCharset` names its
    // character set, empty when only the HTML itself can tell.
    std::string html;
    std::string htmlCharset;
    // The kind's own fields by Outlook's property name, from the "X-Parchwise-<Property>" headers.
    std::map<std::string, std::string, NameLess> fields;
    std::vector<AttachmentContent> attachments;
};

}  // namespace pw::outlook::sim
