/*
 * Holds Outlook's inspectors and a guarded NewInspector subscription whose handler does nothing.
 */
#include "addin/InspectorsHook.h"

#include "addin/HostGuard.h"

namespace pw {

void cInspectors::SetInspectors(std::shared_ptr<outlook::Inspectors> inspectors) {
    // Dropped before replacing, so repeated calls keep at most one subscription.
    newInspector_.reset();
    ouisInspectors_ = std::move(inspectors);
    if (!ouisInspectors_) return;
    newInspector_ = ouisInspectors_->Events().NewInspector.subscribe(GuardedHandler(
        so_, shared_from_this(), "Inspectors.NewInspector", [](cInspectors&, const auto&) {}));
}

}  // namespace pw
