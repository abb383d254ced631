// Stands in for the MAPI safe-object library over the simulated Outlook: registration of its classes.
#pragma once

#include "platform/com/Activation.h"
#include "platform/forms/FormsRuntime.h"

namespace pw::safemapi {

// Registers the library's ProgIDs ("QLXLib.QLXMAPIUtils", "QLXLib.QLXMailItem", "QLXLib.QLXPostItem",
// "QLXLib.QLXAppointmentItem", "QLXLib.QLXMeetingItem", "QLXLib.QLXTaskItem", "QLXLib.QLXJournalItem",
// "QLXLib.QLXContactItem"), as installing it would. Its safe items wrap items of the simulated
// Outlook only; setting another item raises. Its address book asks the runtime's responder, which
// must outlive the library; without a runtime the address book gives nothing, as a cancelled one.
void RegisterSimSafeMapi(com::Activation& activation, forms::FormsRuntime* forms = nullptr);
// Removes them again: the library is missing.
void UnregisterSimSafeMapi(com::Activation& activation);

}  // namespace pw::safemapi
