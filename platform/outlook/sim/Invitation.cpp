#include "platform/outlook/sim/Invitation.h"

#include <libical/ical.h>

#include <memory>

namespace pw::outlook::sim {

namespace {

struct FreeComponent {
    void operator()(icalcomponent* component) const noexcept { icalcomponent_free(component); }
};
using ComponentPtr = std::unique_ptr<icalcomponent, FreeComponent>;

std::optional<TimeStamp> StampOf(icaltimetype time, int utcShownAt) {
    if (icaltime_is_null_time(time)) return std::nullopt;
    const auto* zone = time.zone;
    int offsetSeconds = 0;
    if (icaltime_is_utc(time)) {
        offsetSeconds = utcShownAt * 60;
    } else if (zone && !time.is_date) {
        int daylight = 0;
        offsetSeconds = icaltimezone_get_utc_offset(const_cast<icaltimezone*>(zone), &time, &daylight);
    } else {
        zone = nullptr;  // floating: the wall time as written
    }
    const time_t utc = icaltime_as_timet_with_zone(time, zone ? zone : icaltimezone_get_utc_timezone());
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

std::optional<Invitation> ReadInvitation(const std::string& calendar, int utcShownAt) {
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
    invitation.start = StampOf(icalcomponent_get_dtstart(event), utcShownAt);
    if (invitation.start) invitation.end = StampOf(icalcomponent_get_dtend(event), utcShownAt);
    invitation.location = Text(icalcomponent_get_location(event));
    invitation.description = Text(icalcomponent_get_description(event));
    return invitation;
}

}  // namespace pw::outlook::sim
