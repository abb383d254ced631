// Stands in for the MAPI safe-object library over the simulated Outlook: registration of its classes.
#pragma once

#include "platform/com/Activation.h"

namespace pw::safemapi {

// Registers the library's ProgIDs ("QLXLib.QLXMAPIUtils", "QLXLib.QLXMailItem", "QLXLib.QLXPostItem",
// "QLXLib.QLXAppointmentItem", "QLXLib.QLXMeetingItem", "QLXLib.QLXTaskItem", "QLXLib.QLXJournalItem",
// "QLXLib.QLXContactItem"), as installing it would. Its safe items wrap items of the simulated
// Outlook only; setting another item raises.
void RegisterSimSafeMapi(com::Activation& activation);
// Removes them again: the library is missing.
void UnregisterSimSafeMapi(com::Activation& activation);

}  // namespace pw::safemapi
