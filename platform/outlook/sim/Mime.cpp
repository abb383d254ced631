#include "platform/outlook/sim/Mime.h"

#include <gmime/gmime.h>

#include <mutex>

namespace pw::outlook::sim {

void EnsureMime() {
    // GMime keeps process-wide tables (charsets, types): started once and never shut down, since
    // objects of other users may still live when this layer lets go.
    static std::once_flag started;
    std::call_once(started, [] { g_mime_init(); });
}

std::optional<TimeStamp> StampOf(GDateTime* when) {
    if (!when) return std::nullopt;
    return TimeStamp{std::chrono::sys_seconds{std::chrono::seconds{g_date_time_to_unix(when)}},
                     static_cast<int>(g_date_time_get_utc_offset(when) / G_TIME_SPAN_MINUTE)};
}

std::optional<TimeStamp> ParseHeaderDate(const std::string& text) {
    EnsureMime();
    GDateTime* when = g_mime_utils_header_decode_date(text.c_str());
    auto stamp = StampOf(when);
    if (when) g_date_time_unref(when);
    return stamp;
}

std::string HeaderDateText(const TimeStamp& stamp) {
    EnsureMime();
    GTimeZone* zone = g_time_zone_new_offset(stamp.offsetMinutes * 60);
    GDateTime* utc = g_date_time_new_from_unix_utc(stamp.utc.time_since_epoch().count());
    GDateTime* local = utc ? g_date_time_to_timezone(utc, zone) : nullptr;
    GText text(local ? g_mime_utils_header_format_date(local) : nullptr);
    if (local) g_date_time_unref(local);
    if (utc) g_date_time_unref(utc);
    g_time_zone_unref(zone);
    return text ? text.get() : "";
}

// GLib reads TZ anew whenever it changed, so a reader's zone set while running holds.
int LocalOffsetMinutes(std::chrono::sys_seconds moment) {
    GDateTime* local = g_date_time_new_from_unix_local(moment.time_since_epoch().count());
    if (!local) return 0;
    const auto offset = static_cast<int>(g_date_time_get_utc_offset(local) / G_TIME_SPAN_MINUTE);
    g_date_time_unref(local);
    return offset;
}

std::optional<TimeStamp> LocalWallTime(int year, int month, int day, int hour, int minute, int second) {
    GDateTime* local = g_date_time_new_local(year, month, day, hour, minute, second);
    auto stamp = StampOf(local);
    if (local) g_date_time_unref(local);
    return stamp;
}

}  // namespace pw::outlook::sim
