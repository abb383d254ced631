// The export engine's entry points as the add-in's ribbon, command bar and popups call them.
#pragma once

#include <cstdint>
#include <functional>

#include "addin/AddInState.h"
#include "export/CommandEntryPoints.h"
#include "shared/SharedObjects.h"

namespace pw {

struct ExportCommands {
    using WithFormat = std::function<void(SharedObjects&, std::int16_t)>;

    WithFormat subSaveToFile = pw::subSaveToFile;
    WithFormat subAttachAndForward = pw::subAttachAndForward;
    WithFormat ExportSelectedItemsSingleMode = pw::ExportSelectedItemsSingleMode;
    WithFormat ExportSelectedItemsMergeMode = pw::ExportSelectedItemsMergeMode;
    WithFormat AttachAndForwardSelectedItemsSingleMode = pw::AttachAndForwardSelectedItemsSingleMode;
    WithFormat AttachAndForwardSelectedItemsMergeMode = pw::AttachAndForwardSelectedItemsMergeMode;
    std::function<void(SharedObjects&)> AddItemsToExistingPDF = pw::AddItemsToExistingPDF;
};

// The commands the add-in's state carries, else the engine's own.
const ExportCommands& Commands(const AddInState& addin);

}  // namespace pw
