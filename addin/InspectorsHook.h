// cInspectors: the add-in's hook on Outlook's item windows. It hears of each new one and does nothing:
// item windows get the add-in's commands from their ribbon.
#pragma once

#include <memory>
#include <vector>

#include "platform/com/Object.h"
#include "platform/core/Event.h"
#include "platform/outlook/Outlook.h"
#include "shared/SharedObjects.h"

namespace pw {

class cInspectors final : public std::enable_shared_from_this<cInspectors> {
public:
    explicit cInspectors(SharedObjects& so) : so_(so) {}
    cInspectors(const cInspectors&) = delete;
    cInspectors& operator=(const cInspectors&) = delete;

    // Outlook's inspectors; setting them listens to NewInspector, clearing them stops listening.
    void SetInspectors(std::shared_ptr<outlook::Inspectors> inspectors);
    const std::shared_ptr<outlook::Inspectors>& ouisInspectors() const { return ouisInspectors_; }

    // Made empty and never filled.
    const std::vector<com::ObjectPtr>& colInspectorsTB() const { return colInspectorsTB_; }

private:
    SharedObjects& so_;
    std::vector<com::ObjectPtr> colInspectorsTB_;
    std::shared_ptr<outlook::Inspectors> ouisInspectors_;
    Subscription newInspector_;
};

}  // namespace pw
