#include "platform/outlook/sim/SimExplorer.h"

#include "platform/commandbars/SimCommandBars.h"
#include "platform/outlook/sim/Session.h"
#include "platform/outlook/sim/SimErrors.h"
#include "platform/outlook/sim/SimFolder.h"
#include "platform/outlook/sim/SimSelection.h"

namespace pw::outlook::sim {

SimExplorer::SimExplorer(std::weak_ptr<Session> session, std::shared_ptr<SimFolder> folder)
    : session_(std::move(session)), folder_(std::move(folder)), bars_(commandbars::MakeSimCommandBars()) {}

std::shared_ptr<outlook::Folder> SimExplorer::CurrentFolder() const { return folder_; }

void SimExplorer::SetCurrentFolder(const std::shared_ptr<outlook::Folder>& folder) {
    auto own = std::dynamic_pointer_cast<SimFolder>(folder);
    if (!own) throw InvalidArgument("An explorer shows folders of this Outlook only.");
    folder_ = std::move(own);
    selection_.clear();
    events_.FolderSwitch.raise();
}

void SimExplorer::Select(std::vector<std::shared_ptr<outlook::Item>> items) {
    selection_ = std::move(items);
    events_.SelectionChange.raise();
}

std::shared_ptr<outlook::Selection> SimExplorer::Selection() const {
    return std::make_shared<SimSelection>(session_, selection_);
}

std::string SimExplorer::Caption() const {
    return (folder_ ? folder_->Name() + " - " : std::string()) + "Microsoft Outlook";
}

void SimExplorer::Activate() {
    auto session = Lock(session_);
    shown_ = true;
    session->BringToFront(shared_from_this());
}

void SimExplorer::Display() {
    auto session = Lock(session_);
    session->Seams().Check("Explorer.Display");
    shown_ = true;
    session->BringToFront(shared_from_this());
}

void SimExplorer::Close() {
    // Held for the listeners: Outlook drops its own reference before it tells them.
    const auto self = shared_from_this();
    auto session = Lock(session_);
    session->RemoveExplorer(self);
    session->Tell(events_.Close);
}

}  // namespace pw::outlook::sim
