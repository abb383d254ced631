// An item of a kind other than mail: post, meeting request, appointment, task, journal entry, contact, ...
#pragma once

#include <memory>

#include "platform/outlook/Outlook.h"
#include "platform/outlook/sim/SimItemCore.h"

namespace pw::outlook::sim {

class SimItem final : public outlook::Item, public ContentHolder, public std::enable_shared_from_this<SimItem> {
public:
    SimItem(std::weak_ptr<Session> session, MessageContent content, std::weak_ptr<SimFolder> parent)
        : core_(std::move(session), std::move(content), std::move(parent)) {}

    std::string MessageClass() const override { return core_.Content().messageClass; }
    std::string Subject() const override { return core_.Content().subject; }
    std::shared_ptr<outlook::Folder> Parent() const override { return core_.Parent(); }
    std::shared_ptr<outlook::Attachments> Attachments() override;
    std::chrono::sys_seconds ReceivedTime() const override { return core_.ReceivedTime(); }
    void SaveAs(const std::string& path, int type) override { core_.SaveAs(path, type); }

    SimItemCore& Core() override { return core_; }

private:
    SimItemCore core_;
};

}  // namespace pw::outlook::sim
