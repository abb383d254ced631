// A mail item: read from a store, or new from CreateItem; a new one is saved and displayed as .eml.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/outlook/Outlook.h"
#include "platform/outlook/sim/SimItemCore.h"

namespace pw::outlook::sim {

class SimMailItem final : public outlook::MailItem, public ContentHolder, public std::enable_shared_from_this<SimMailItem> {
public:
    // `storedAt` names the store file the mail was read from, `parent` its folder; both empty for a
    // new mail.
    SimMailItem(std::weak_ptr<Session> session, MessageContent content, std::filesystem::path storedAt = {},
                std::weak_ptr<SimFolder> parent = {});

    std::string MessageClass() const override { return core_.Content().messageClass; }
    std::string Subject() const override { return core_.Content().subject; }
    void SetSubject(const std::string& subject) override { core_.Content().subject = subject; }
    std::string To() const override { return core_.Content().to; }
    void SetTo(const std::string& to) override { core_.Content().to = to; }
    std::string Body() const override { return core_.Content().body; }
    void SetBody(const std::string& body) override { core_.Content().body = body; }
    std::shared_ptr<outlook::Folder> Parent() const override { return core_.Parent(); }
    std::shared_ptr<outlook::Attachments> Attachments() override;
    std::chrono::sys_seconds ReceivedTime() const override { return core_.ReceivedTime(); }
    void SaveAs(const std::string& path, int type) override { core_.SaveAs(path, type); }
    void Save() override;
    void Display(bool modal = false) override;

    MessageContent& Content() { return core_.Content(); }
    SimItemCore& Core() override { return core_; }

private:
    // Writing a stored mail back would drop what this model does not keep (its HTML, its parts).
    void RequireNew(const char* member) const;

    SimItemCore core_;
    std::filesystem::path storedAt_;
    std::filesystem::path draft_;  // its file in Drafts once saved
};

}  // namespace pw::outlook::sim
