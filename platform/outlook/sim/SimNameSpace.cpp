#include "platform/outlook/sim/SimNameSpace.h"

#include <functional>

#include "platform/outlook/sim/Session.h"
#include "platform/outlook/sim/SimErrors.h"
#include "platform/outlook/sim/SimFolder.h"
#include "platform/outlook/sim/SimFolders.h"
#include "platform/outlook/sim/SimRecipient.h"

namespace pw::outlook::sim {

namespace {
void EachFolder(const std::shared_ptr<SimFolder>& parent, const std::function<void(const std::shared_ptr<SimFolder>&)>& visit) {
    for (const auto& child : parent->Children()) {
        visit(child);
        EachFolder(child, visit);
    }
}
}  // namespace

std::shared_ptr<outlook::Folders> SimNameSpace::Folders() const { return std::make_shared<SimFolders>(session_->Root()); }

std::shared_ptr<outlook::Folder> SimNameSpace::GetDefaultFolder(int folderType) const {
    session_->Seams().Check("NameSpace.GetDefaultFolder");
    return session_->DefaultFolder(session_->DefaultStore(), folderType);
}

std::shared_ptr<outlook::Folder> SimNameSpace::PickFolder() {
    forms::OutlookFolderPickRequest request;
    EachFolder(session_->Root(), [&](const std::shared_ptr<SimFolder>& folder) {
        request.folderPaths.push_back(folder->FolderPath());
    });
    const auto answer = session_->Forms().responder().PickOutlookFolder(request);
    if (!answer) return nullptr;
    std::shared_ptr<SimFolder> picked;
    EachFolder(session_->Root(), [&](const std::shared_ptr<SimFolder>& folder) {
        if (!picked && folder->FolderPath() == *answer) picked = folder;
    });
    if (!picked) throw NotFound("folder " + *answer);
    return picked;
}

std::shared_ptr<outlook::Recipient> SimNameSpace::CreateRecipient(const std::string& name) {
    return std::make_shared<SimRecipient>(name);
}

std::shared_ptr<outlook::Folder> SimNameSpace::GetSharedDefaultFolder(
    const std::shared_ptr<outlook::Recipient>& recipient, int folderType) const {
    if (!recipient) throw InvalidArgument("No recipient.");
    const std::string name = recipient->Name();
    auto store = session_->Store("Mailbox - " + name);
    if (!store && !name.empty()) store = session_->Store(name);
    if (!store) throw NotFound("mailbox of " + name);
    return session_->DefaultFolder(store, folderType);
}

}  // namespace pw::outlook::sim
