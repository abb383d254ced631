// cExplorersEvent: the add-in's hook on Outlook's explorer windows. Made at start with the inspectors
// hook and the explorers collection, it wraps each explorer window, the first and every new one.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Event.h"
#include "platform/outlook/Outlook.h"
#include "addin/AddInState.h"
#include "shared/SharedObjects.h"

namespace pw {

class ExplorerCollection;

class cExplorersEvent final : public std::enable_shared_from_this<cExplorersEvent> {
public:
    // Makes objInspectors, listening to Outlook's inspectors, and an empty colExplorers; each step is
    // taken whatever the one before did.
    explicit cExplorersEvent(AddInState& addin);
    // Stops listening and releases the explorers collection it made, with every wrapper in it.
    ~cExplorersEvent();
    cExplorersEvent(const cExplorersEvent&) = delete;
    cExplorersEvent& operator=(const cExplorersEvent&) = delete;

    // The window LoadCindralMenu wraps next.
    std::shared_ptr<outlook::Explorer> oueCurrExplorer;

    // Outlook's explorers; setting them listens to NewExplorer, clearing them stops listening.
    void SetExplorers(std::shared_ptr<outlook::Explorers> explorers);

    // Wraps oueCurrExplorer, builds its command bar and keeps the wrapper in colExplorers under a key
    // no other wrapper holds. An error is reported and the wrapper goes, with its bar.
    void LoadCindralMenu(bool blnFirstExplorer = false);

    // A new window: it is wrapped.
    void oExplorers_NewExplorer(const std::shared_ptr<outlook::Explorer>& explorer);

private:
    std::string UniqueKey(int count) const;

    SharedObjects& so_;
    AddInState& addin_;
    std::shared_ptr<outlook::Explorers> oExplorers_;
    Subscription newExplorer_;
    std::weak_ptr<ExplorerCollection> madeCollection_;
};

}  // namespace pw
