#include "platform/outlook/sim/Invitation.h"

#include <libical/ical.h>

#include <memory>

#include "platform/outlook/sim/Mime.h"

namespace pw::outlook::sim {

namespace {

struct FreeComponent {
    void operator()(icalcomponent* component) const noexcept { icalcomponent_free(component); }
};
using ComponentPtr = std::unique_ptr<icalcomponent, FreeComponent>;

std::optional<TimeStamp> EventTime(icaltimetype time) {
    if (icaltime_is_null_time(time)) return std::nullopt;
    if (time.is_date || (!icaltime_is_utc(time) && !time.zone))
        return LocalWallTime(time.year, time.month, time.day, time.hour, time.minute, time.second);
    int offsetSeconds = 0;
    if (!icaltime_is_utc(time)) {
        int daylight = 0;
        offsetSeconds = icaltimezone_get_utc_offset(const_cast<icaltimezone*>(time.zone), &time, &daylight);
    }
    const time_t utc = icaltime_as_timet_with_zone(time, time.zone ? time.zone : icaltimezone_get_utc_timezone());
    return TimeStamp{std::chrono::sys_seconds{std::chrono::seconds{utc}}, offsetSeconds / 60};
}

// A reply's class tells the answer of its (first) attendee.
std::string ReplyClass(icalcomponent* event) {
    icalproperty* attendee = icalcomponent_get_first_property(event, ICAL_ATTENDEE_PROPERTY);
    icalparameter* status = attendee ? icalproperty_get_first_parameter(attendee, ICAL_PARTSTAT_PARAMETER) : nullptr;
    switch (status ? icalparameter_get_partstat(status) : ICAL_PARTSTAT_NONE) {
        case ICAL_PARTSTAT_ACCEPTED: return "IPM.Schedule.Meeting.Resp.Pos";
        case ICAL_PARTSTAT_DECLINED: return "IPM.Schedule.Meeting.Resp.Neg";
        default: return "IPM.Schedule.Meeting.Resp.Tent";
    }
}

std::string ClassOf(icalproperty_method method, icalcomponent* event) {
    switch (method) {
        case ICAL_METHOD_REQUEST: return "IPM.Schedule.Meeting.Request";
        case ICAL_METHOD_CANCEL: return "IPM.Schedule.Meeting.Canceled";
        case ICAL_METHOD_REPLY: return ReplyClass(event);
        default: return {};
    }
}

std::string Text(const char* text) { return text ? text : ""; }

}  // namespace

std::optional<Invitation> ReadInvitation(const std::string& calendar) {
    ComponentPtr root(icalparser_parse_string(calendar.c_str()));
    if (!root) return std::nullopt;
    icalcomponent* event = icalcomponent_isa(root.get()) == ICAL_VEVENT_COMPONENT
                               ? root.get()
                               : icalcomponent_get_first_component(root.get(), ICAL_VEVENT_COMPONENT);
    if (!event) return std::nullopt;
    const icalproperty_method method =
        icalcomponent_isa(root.get()) == ICAL_VCALENDAR_COMPONENT ? icalcomponent_get_method(root.get()) : ICAL_METHOD_NONE;
    Invitation invitation;
    invitation.messageClass = ClassOf(method, event);
    invitation.start = EventTime(icalcomponent_get_dtstart(event));
    if (invitation.start) invitation.end = EventTime(icalcomponent_get_dtend(event));
    invitation.location = Text(icalcomponent_get_location(event));
    invitation.description = Text(icalcomponent_get_description(event));
    return invitation;
}

}  // namespace pw::outlook::sim
