/*
 * Registers or removes the eight ProgIDs of the simulated library with the activation registry.
 */
#include "platform/safemapi/SimSafeMapi.h"

#include "platform/safemapi/sim/SimSafeItem.h"

namespace pw::safemapi {

namespace {
constexpr const char* kItemProgIds[] = {"QLXLib.QLXMailItem",    "QLXLib.QLXPostItem",    "QLXLib.QLXAppointmentItem",
                                        "QLXLib.QLXMeetingItem", "QLXLib.QLXTaskItem",    "QLXLib.QLXJournalItem",
                                        "QLXLib.QLXContactItem"};
constexpr const char* kUtilsProgId = "QLXLib.QLXMAPIUtils";
}  // namespace

void RegisterSimSafeMapi(com::Activation& activation, forms::FormsRuntime* forms) {
    // The utilities capture the forms runtime pointer, so it must outlive every object made.
    activation.Register(kUtilsProgId, [forms] { return std::make_shared<sim::SimMAPIUtils>(forms); });
    // Every item ProgID makes a fresh safe item with no item set.
    for (const char* progId : kItemProgIds) activation.Register(progId, [] { return std::make_shared<sim::SimSafeItem>(); });
}

// Removes the same eight names.
void UnregisterSimSafeMapi(com::Activation& activation) {
    activation.Unregister(kUtilsProgId);
    for (const char* progId : kItemProgIds) activation.Unregister(progId);
}

}  // namespace pw::safemapi
