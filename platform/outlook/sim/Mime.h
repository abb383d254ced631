// GMime for the simulated Outlook: the library started once, and ownership of its objects.
#pragma once

#include <glib-object.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/outlook/sim/MessageContent.h"

namespace pw::outlook::sim {

// Starts GMime the first time it is called, from whichever thread; later calls do nothing.
void EnsureMime();

struct GObjectUnref {
    void operator()(gpointer object) const noexcept {
        if (object) g_object_unref(object);
    }
};

// Owns one reference to a GObject (a message, a part, a stream).
template <class T>
using GPtr = std::unique_ptr<T, GObjectUnref>;

template <class T>
GPtr<T> Adopt(T* object) {
    return GPtr<T>(object);
}

struct GFree {
    void operator()(gpointer memory) const noexcept { g_free(memory); }
};

// Owns text that GLib hands over for the caller to free.
using GText = std::unique_ptr<char, GFree>;

// A GLib date as a header wrote it; nothing for no date.
std::optional<TimeStamp> StampOf(GDateTime* when);
// A date in the form of a Date header ("Mon, 6 Nov 2023 08:00:00 +0100"); nothing when it is none.
std::optional<TimeStamp> ParseHeaderDate(const std::string& text);
// The moment in the form of a Date header, in the offset it was written in.
std::string HeaderDateText(const TimeStamp& stamp);

// The offset from UTC of the machine's time zone (TZ) at the moment, in minutes east.
int LocalOffsetMinutes(std::chrono::sys_seconds moment);
// A wall-clock time of the machine's time zone as a moment; nothing for a time that is no date.
std::optional<TimeStamp> LocalWallTime(int year, int month, int day, int hour, int minute, int second);

}  // namespace pw::outlook::sim
