// cMonitoringFolder: receives one monitored folder's item-added event and exports each new item.
#pragma once

#include <memory>

#include "platform/core/Event.h"
#include "platform/outlook/Outlook.h"
#include "shared/SharedObjects.h"

namespace pw {

class cMonitoringFolder {
public:
    explicit cMonitoringFolder(SharedObjects& so) : so_(so) {}
    cMonitoringFolder(const cMonitoringFolder&) = delete;
    cMonitoringFolder& operator=(const cMonitoringFolder&) = delete;

    const std::shared_ptr<outlook::Items>& ouiMailItems() const { return ouiMailItems_; }
    // Setting the folder's Items hooks its item-added event; setting nothing unhooks it. Releasing
    // the sink unhooks it too.
    void SetMailItems(std::shared_ptr<outlook::Items> items);

    // Exports the new item by its folder's record; no error leaves it.
    static void ouiMailItems_ItemAdd(SharedObjects& so, const std::shared_ptr<outlook::Item>& Item) noexcept;

private:
    SharedObjects& so_;
    std::shared_ptr<outlook::Items> ouiMailItems_;
    Subscription itemAdd_;
};

}  // namespace pw
