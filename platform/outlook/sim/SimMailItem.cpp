#include "platform/outlook/sim/SimMailItem.h"

#include "platform/outlook/sim/EmlWriter.h"
#include "platform/outlook/sim/Session.h"
#include "platform/outlook/sim/SimAttachments.h"
#include "platform/outlook/sim/SimErrors.h"
#include "platform/outlook/sim/SimFolder.h"

namespace pw::outlook::sim {

SimMailItem::SimMailItem(std::weak_ptr<Session> session, MessageContent content, std::filesystem::path storedAt)
    : session_(std::move(session)), content_(std::move(content)), storedAt_(std::move(storedAt)) {}

std::shared_ptr<outlook::Attachments> SimMailItem::Attachments() {
    return std::make_shared<SimAttachments>(shared_from_this());
}

void SimMailItem::RequireNew(const char* member) const {
    if (!storedAt_.empty())
        throw OperationFailed(std::string(member) + " of a mail read from a store is not supported: " +
                              storedAt_.string());
}

void SimMailItem::Save() {
    auto session = Lock(session_);
    session->Seams().Check("MailItem.Save");
    RequireNew("Save");
    if (draft_.empty()) {
        auto drafts = session->DefaultFolder(session->DefaultStore(), olFolderDrafts);
        draft_ = WriteNewEml(content_, drafts->Directory());
        drafts->AddItem(draft_, shared_from_this());
    } else {
        RewriteEml(content_, draft_);
    }
    session->Record(SimOutlook::Written::Saved, draft_);
}

void SimMailItem::Display(bool /*modal*/) {
    // Nothing waits for a window here: the mail is written out for the user to open.
    auto session = Lock(session_);
    session->Seams().Check("MailItem.Display");
    RequireNew("Display");
    session->Record(SimOutlook::Written::Displayed, WriteNewEml(content_, session->DisplayFolder()));
}

}  // namespace pw::outlook::sim
