// What every simulated item shares, whatever its kind: its content, its folder, and the members
// Outlook gives all kinds (Parent, ReceivedTime, SaveAs).
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "platform/outlook/Outlook.h"
#include "platform/outlook/sim/ItemKind.h"
#include "platform/outlook/sim/MessageContent.h"

namespace pw::outlook::sim {

class Session;
class SimFolder;

class SimItemCore {
public:
    SimItemCore(std::weak_ptr<Session> session, MessageContent content, std::weak_ptr<SimFolder> parent);

    MessageContent& Content() { return content_; }
    const MessageContent& Content() const { return content_; }
    ItemKind Kind() const { return KindOf(content_.messageClass); }
    const std::weak_ptr<Session>& SessionRef() const { return session_; }

    std::shared_ptr<outlook::Folder> Parent() const;
    void SetParent(std::weak_ptr<SimFolder> parent) { parent_ = std::move(parent); }
    std::chrono::sys_seconds ReceivedTime() const;
    void SaveAs(const std::string& path, int type) const;

private:
    std::weak_ptr<Session> session_;
    MessageContent content_;
    std::weak_ptr<SimFolder> parent_;
};

// Implemented by every simulated item, so that the parts of the simulation that wrap items (the
// attachments, the safe-object library) reach what the item holds.
class ContentHolder {
public:
    virtual ~ContentHolder() = default;
    virtual SimItemCore& Core() = 0;
};

}  // namespace pw::outlook::sim
