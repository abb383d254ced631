#include "platform/outlook/sim/SimFolders.h"

#include "platform/outlook/sim/SimErrors.h"
#include "platform/outlook/sim/SimFolder.h"

namespace pw::outlook::sim {

int SimFolders::Count() const { return static_cast<int>(owner_->Children().size()); }

std::shared_ptr<outlook::Folder> SimFolders::Item(int index) const {
    if (index < 1 || index > Count()) throw IndexOutOfBounds(index);
    return owner_->Children()[static_cast<std::size_t>(index - 1)];
}

std::shared_ptr<outlook::Folder> SimFolders::Item(const std::string& name) const {
    if (auto folder = owner_->Child(name)) return folder;
    throw NotFound("folder " + name);
}

}  // namespace pw::outlook::sim
