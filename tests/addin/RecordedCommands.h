// Export commands that only note which entry point ran with which format ("subSaveToFile 17").
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "addin/ExportCommands.h"

namespace pw::test {

struct RecordedCommands {
    // Each line records one call, in call order.
    std::vector<std::string> calls;

    // Every entry captures this, so the returned commands write into calls and must not outlive
    // this object. Each call appends the name and the format, so subAttachAndForward with format 3
    // gives "subAttachAndForward 3".
    std::shared_ptr<const ExportCommands> Commands() {
        auto commands = std::make_shared<ExportCommands>();
        auto note = [this](const char* name) {
            return [this, name](SharedObjects&, std::int16_t format) {
                calls.push_back(std::string(name) + " " + std::to_string(format));
            };
        };
        commands->subSaveToFile = note("subSaveToFile");
        commands->subAttachAndForward = note("subAttachAndForward");
        commands->ExportSelectedItemsSingleMode = note("ExportSelectedItemsSingleMode");
        commands->ExportSelectedItemsMergeMode = note("ExportSelectedItemsMergeMode");
        commands->AttachAndForwardSelectedItemsSingleMode = note("AttachAndForwardSelectedItemsSingleMode");
        commands->AttachAndForwardSelectedItemsMergeMode = note("AttachAndForwardSelectedItemsMergeMode");
        // AddItemsToExistingPDF takes no format, so its line is the bare name.
        commands->AddItemsToExistingPDF = [this](SharedObjects&) { calls.push_back("AddItemsToExistingPDF"); };
        return commands;
    }
};

}  // namespace pw::test
