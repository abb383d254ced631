// The walk through a message's MIME parts: what makes up its body, what is attached to it.
#pragma once

#include <gmime/gmime.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/outlook/sim/BodyComposer.h"
#include "platform/outlook/sim/HeaderDecoder.h"
#include "platform/outlook/sim/MessageContent.h"

namespace pw::outlook::sim {

// A calendar part of the body: an invitation, a response or a cancellation, or an event.
struct CalendarPart {
    std::string text;  // in UTF-8
    std::string bytes;  // as the part holds them, transfer encoding undone
    std::string fileName;  // empty when the part names none
};

struct MessageParts {
    // What the body shows, in order: text and HTML parts, and pictures shown between them.
    std::vector<BodySection> sections;
    // The body's plain text, CRLF line ends: its text parts, an HTML part's plain alternative.
    std::string text;
    std::vector<AttachmentContent> attachments;
    std::optional<CalendarPart> calendar;
};

// As a mail program shows the message: every inline text and HTML part of a mixed body in order,
// with the pictures marked inline between them; one version of an alternative body (its HTML
// rendering when it has one); the root of a related body with the others as its resources;
// everything else an attachment. File names are read by `headers`. Raises when a part cannot be
// decoded.
MessageParts WalkParts(GMimeObject* body, const HeaderDecoder& headers);

}  // namespace pw::outlook::sim
