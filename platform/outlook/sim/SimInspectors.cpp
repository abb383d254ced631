#include "platform/outlook/sim/SimInspectors.h"

#include "platform/outlook/sim/Session.h"

namespace pw::outlook::sim {

InspectorsEvents& SimInspectors::Events() { return session_->InspectorListEvents(); }

int SimInspectors::Count() const { return session_->InspectorCount(); }

}  // namespace pw::outlook::sim
