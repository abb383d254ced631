// A mail item: read from a store, or new from CreateItem; a new one is saved and displayed as .eml.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/outlook/Outlook.h"
#include "platform/outlook/sim/MessageContent.h"

namespace pw::outlook::sim {

class Session;

class SimMailItem final : public outlook::MailItem, public std::enable_shared_from_this<SimMailItem> {
public:
    // `storedAt` names the store file the mail was read from; empty for a new mail.
    SimMailItem(std::weak_ptr<Session> session, MessageContent content, std::filesystem::path storedAt = {});

    std::string MessageClass() const override { return content_.messageClass; }
    std::string Subject() const override { return content_.subject; }
    void SetSubject(const std::string& subject) override { content_.subject = subject; }
    std::string To() const override { return content_.to; }
    void SetTo(const std::string& to) override { content_.to = to; }
    std::string Body() const override { return content_.body; }
    void SetBody(const std::string& body) override { content_.body = body; }
    std::shared_ptr<outlook::Attachments> Attachments() override;
    void Save() override;
    void Display(bool modal = false) override;

    MessageContent& Content() { return content_; }

private:
    // Writing a stored mail back would drop what this model does not keep (its HTML, its parts).
    void RequireNew(const char* member) const;

    std::weak_ptr<Session> session_;
    MessageContent content_;
    std::filesystem::path storedAt_;
    std::filesystem::path draft_;  // its file in Drafts once saved
};

}  // namespace pw::outlook::sim
