#include "platform/outlook/sim/SimItemCore.h"

#include "platform/outlook/sim/HtmlSave.h"
#include "platform/outlook/sim/Session.h"
#include "platform/outlook/sim/SimErrors.h"
#include "platform/outlook/sim/SimFolder.h"

namespace pw::outlook::sim {

SimItemCore::SimItemCore(std::weak_ptr<Session> session, MessageContent content, std::weak_ptr<SimFolder> parent)
    : session_(std::move(session)), content_(std::move(content)), parent_(std::move(parent)) {}

std::shared_ptr<outlook::Folder> SimItemCore::Parent() const { return parent_.lock(); }

std::chrono::sys_seconds SimItemCore::ReceivedTime() const {
    if (!HasReceivedTime(Kind())) throw NotSupported("ReceivedTime");
    // A mail that never arrived (a new one) shows Outlook's "none" date.
    if (!content_.received) return outlook::kNoDate;
    return content_.received->utc;
}

void SimItemCore::SaveAs(const std::string& path, int type) const {
    auto session = Lock(session_);
    session->Seams().Check("Item.SaveAs");
    if (type != olHTML) throw InvalidArgument("Saving as type " + std::to_string(type) + " is not simulated.");
    auto parent = parent_.lock();
    SaveItemAsHtml(content_, Kind(), parent ? parent->Name() : std::string(), path);
}

}  // namespace pw::outlook::sim
