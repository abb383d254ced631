#include "platform/outlook/sim/SimExplorers.h"

#include "platform/outlook/sim/Session.h"
#include "platform/outlook/sim/SimErrors.h"
#include "platform/outlook/sim/SimExplorer.h"
#include "platform/outlook/sim/SimFolder.h"

namespace pw::outlook::sim {

ExplorersEvents& SimExplorers::Events() { return session_->ExplorerListEvents(); }

int SimExplorers::Count() const {
    session_->Seams().Check("Explorers.Count");
    return static_cast<int>(session_->Explorers().size());
}

std::shared_ptr<outlook::Explorer> SimExplorers::Item(int index) const {
    const auto& explorers = session_->Explorers();
    if (index < 1 || index > static_cast<int>(explorers.size())) throw IndexOutOfBounds(index);
    return explorers[static_cast<std::size_t>(index - 1)];
}

std::shared_ptr<outlook::Explorer> SimExplorers::Add(const std::shared_ptr<outlook::Folder>& folder,
                                                     int /*displayMode: windows have no panes here*/) {
    session_->Seams().Check("Explorers.Add");
    auto own = std::dynamic_pointer_cast<SimFolder>(folder);
    if (!own) throw InvalidArgument("Explorers.Add needs a folder of this Outlook.");
    return session_->AddExplorer(std::move(own));
}

}  // namespace pw::outlook::sim
