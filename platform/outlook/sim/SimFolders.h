// The subfolders of a folder, or the stores of the namespace, in their order and by name.
#pragma once

#include <memory>

#include "platform/outlook/Outlook.h"

namespace pw::outlook::sim {

class SimFolder;

class SimFolders final : public outlook::Folders {
public:
    explicit SimFolders(std::shared_ptr<SimFolder> owner) : owner_(std::move(owner)) {}

    int Count() const override;
    std::shared_ptr<outlook::Folder> Item(int index) const override;
    std::shared_ptr<outlook::Folder> Item(const std::string& name) const override;

private:
    std::shared_ptr<SimFolder> owner_;
};

}  // namespace pw::outlook::sim
