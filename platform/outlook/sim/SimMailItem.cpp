#include "platform/outlook/sim/SimMailItem.h"

#include "platform/outlook/sim/EmlWriter.h"
#include "platform/outlook/sim/Session.h"
#include "platform/outlook/sim/SimAttachments.h"
#include "platform/outlook/sim/SimErrors.h"
#include "platform/outlook/sim/SimFolder.h"

namespace pw::outlook::sim {

SimMailItem::SimMailItem(std::weak_ptr<Session> session, MessageContent content, std::filesystem::path storedAt,
                         std::weak_ptr<SimFolder> parent)
    : core_(std::move(session), std::move(content), std::move(parent)), storedAt_(std::move(storedAt)) {}

std::shared_ptr<outlook::Attachments> SimMailItem::Attachments() {
    return std::make_shared<SimAttachments>(shared_from_this());
}

void SimMailItem::RequireNew(const char* member) const {
    if (!storedAt_.empty())
        throw OperationFailed(std::string(member) + " of a mail read from a store is not supported: " +
                              storedAt_.string());
}

void SimMailItem::Save() {
    auto session = Lock(core_.SessionRef());
    session->Seams().Check("MailItem.Save");
    RequireNew("Save");
    if (draft_.empty()) {
        auto drafts = session->DefaultFolder(session->DefaultStore(), olFolderDrafts);
        draft_ = WriteNewEml(Content(), drafts->Directory());
        drafts->AddItem(draft_, shared_from_this());
        core_.SetParent(drafts);
    } else {
        RewriteEml(Content(), draft_);
    }
    session->Record(SimOutlook::Written::Saved, draft_);
}

void SimMailItem::Display(bool /*modal*/) {
    // Nothing waits for a window here: the mail is written out for the user to open.
    auto session = Lock(core_.SessionRef());
    session->Seams().Check("MailItem.Display");
    RequireNew("Display");
    session->Record(SimOutlook::Written::Displayed, WriteNewEml(Content(), session->DisplayFolder()));
}

}  // namespace pw::outlook::sim
