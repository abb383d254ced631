#include "export/MonitoringFolder.h"

#include "export/AutomaticExport.h"
#include "shared/ReportedRun.h"

namespace pw {

void cMonitoringFolder::SetMailItems(std::shared_ptr<outlook::Items> items) {
    itemAdd_.reset();
    ouiMailItems_ = std::move(items);
    if (!ouiMailItems_) return;
    // The handler holds no reference to the sink: a yield inside an export may release the sink
    // (the monitored folders saved anew) while its handler still runs.
    itemAdd_ = ouiMailItems_->ItemAdd().subscribe(
        [&so = so_](const std::shared_ptr<outlook::Item>& item) { ouiMailItems_ItemAdd(so, item); });
}

void cMonitoringFolder::ouiMailItems_ItemAdd(SharedObjects& so, const std::shared_ptr<outlook::Item>& Item) noexcept {
    RunReported(so, "MonitorOpenFolder.Items.Add", [&] { ProcessItemToDocument(so, Item); });
}

}  // namespace pw
