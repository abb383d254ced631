// The MAPI namespace: the stores, the default folders, the folder picker and other users' mailboxes.
#pragma once

#include <memory>

#include "platform/outlook/Outlook.h"

namespace pw::outlook::sim {

class Session;

class SimNameSpace final : public outlook::NameSpace {
public:
    explicit SimNameSpace(std::shared_ptr<Session> session) : session_(std::move(session)) {}

    std::shared_ptr<outlook::Folders> Folders() const override;
    std::shared_ptr<outlook::Folder> GetDefaultFolder(int folderType) const override;
    // Offers every folder path to the responder and gives the folder it answers.
    std::shared_ptr<outlook::Folder> PickFolder() override;
    std::shared_ptr<outlook::Recipient> CreateRecipient(const std::string& name) override;
    // Another user's mailbox is the store named "Mailbox - <name>", else the store named "<name>".
    std::shared_ptr<outlook::Folder> GetSharedDefaultFolder(const std::shared_ptr<outlook::Recipient>& recipient,
                                                            int folderType) const override;

private:
    std::shared_ptr<Session> session_;
};

}  // namespace pw::outlook::sim
