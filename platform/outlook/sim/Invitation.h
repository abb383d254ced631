// A meeting invitation, response or cancellation as a calendar part of a mail carries it.
#pragma once

#include <optional>
#include <string>

#include "platform/outlook/sim/MessageContent.h"

namespace pw::outlook::sim {

struct Invitation {
    // The class Outlook gives the item ("IPM.Schedule.Meeting.Request", ...); empty when the
    // calendar asks nothing of the recipient (a published event, say).
    std::string messageClass;
    std::optional<TimeStamp> start;
    std::optional<TimeStamp> end;
    std::string location;
    std::string description;
};

// The first event of iCalendar text; nothing when the text holds no event. A time with a time zone
// keeps that zone's offset, a UTC time the offset 0; a floating time or a date is the wall time as
// written on the reader's clock (the machine's time zone).
std::optional<Invitation> ReadInvitation(const std::string& calendar);

}  // namespace pw::outlook::sim
