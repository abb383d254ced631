#include "platform/outlook/sim/Session.h"

#include "platform/core/IgnoreErr.h"
#include "platform/core/Profile.h"
#include "platform/outlook/sim/SimErrors.h"
#include "platform/outlook/sim/SimExplorer.h"
#include "platform/outlook/sim/SimFolder.h"
#include "platform/outlook/sim/SimInspector.h"
#include "platform/outlook/sim/Text.h"

namespace pw::outlook::sim {

namespace {
// Outlook's English names of its default folders.
const char* DefaultFolderName(int folderType) {
    switch (folderType) {
        case olFolderDeletedItems: return "Deleted Items";
        case olFolderOutbox: return "Outbox";
        case olFolderSentMail: return "Sent Items";
        case olFolderInbox: return "Inbox";
        case olFolderCalendar: return "Calendar";
        case olFolderContacts: return "Contacts";
        case olFolderJournal: return "Journal";
        case olFolderNotes: return "Notes";
        case olFolderTasks: return "Tasks";
        case olFolderDrafts: return "Drafts";
        default: return nullptr;
    }
}
}  // namespace

Session::Session(SimOutlookOptions options, forms::FormsRuntime& forms, com::Activation& activation)
    : options_(std::move(options)),
      profile_(options_.profile.empty() ? ProfileFolder() : options_.profile),
      forms_(forms),
      activation_(activation),
      version_(options_.version) {}

std::shared_ptr<Session> Session::Start(SimOutlookOptions options, forms::FormsRuntime& forms,
                                        com::Activation& activation) {
    std::shared_ptr<Session> session(new Session(std::move(options), forms, activation));
    session->root_ = SimFolder::LoadRoot(session->profile_ / "Stores", session);
    session->messageLoop_ = forms.AddMessageSource([weak = session->weak_from_this()] {
        if (auto self = weak.lock()) self->DeliverPosted();
    });

    // Outlook opens on the default inbox; a profile without stores gets windows showing nothing.
    std::shared_ptr<SimFolder> inbox;
    if (!session->root_->Children().empty()) {
        inbox = IgnoreErr("start-up folder", [&] {
                    return session->DefaultFolder(session->DefaultStore(), olFolderInbox);
                }).value_or(nullptr);
    }
    for (int i = 0; i < session->options_.explorers; ++i) session->AddExplorer(inbox)->Show();
    if (session->options_.explorerActive && !session->explorers_.empty())
        session->BringToFront(session->explorers_.front());
    return session;
}

std::shared_ptr<SimFolder> Session::Store(const std::string& name) const { return root_->Child(name); }

std::shared_ptr<SimFolder> Session::FolderAt(const std::string& folderPath) const {
    constexpr std::string_view kStart = "\\\\";
    if (!folderPath.starts_with(kStart)) return nullptr;
    std::shared_ptr<SimFolder> folder = root_;
    std::size_t start = kStart.size();
    for (;;) {
        const auto end = folderPath.find('\\', start);
        folder = folder->Child(folderPath.substr(start, end == std::string::npos ? end : end - start));
        if (!folder || end == std::string::npos) return folder;
        start = end + 1;
    }
}

void Session::DeliverPosted() {
    for (auto waiting = posted_.size(); waiting > 0 && !posted_.empty(); --waiting) {
        auto message = std::move(posted_.front());
        posted_.pop_front();
        message();
    }
}

std::shared_ptr<SimFolder> Session::DefaultStore() const {
    if (!options_.defaultStore.empty()) {
        if (auto store = Store(options_.defaultStore)) return store;
        throw NotFound("default store " + options_.defaultStore);
    }
    if (root_->Children().empty()) throw NotFound("no store in " + (profile_ / "Stores").string());
    return root_->Children().front();
}

std::shared_ptr<SimFolder> Session::DefaultFolder(const std::shared_ptr<SimFolder>& store, int folderType) {
    const char* name = DefaultFolderName(folderType);
    if (!name) throw InvalidArgument("No default folder of type " + std::to_string(folderType) + ".");
    if (!store) throw ObjectNotSet("store");
    if (auto folder = store->Child(name)) return folder;
    return store->AddChild(name);
}

std::shared_ptr<SimExplorer> Session::AddExplorer(std::shared_ptr<SimFolder> folder) {
    auto explorer = std::make_shared<SimExplorer>(weak_from_this(), std::move(folder));
    explorers_.push_back(explorer);
    explorersEvents_.NewExplorer.raise(explorer);
    return explorer;
}

void Session::RemoveExplorer(const std::shared_ptr<SimExplorer>& explorer) {
    std::erase(explorers_, explorer);
    std::erase(frontToBack_, std::static_pointer_cast<com::Object>(explorer));
}

std::shared_ptr<SimInspector> Session::AddInspector(std::shared_ptr<outlook::Item> item) {
    auto inspector = std::make_shared<SimInspector>(std::move(item));
    inspectors_.push_back(inspector);
    inspectorsEvents_.NewInspector.raise(inspector);
    return inspector;
}

void Session::BringToFront(const com::ObjectPtr& window) {
    const bool wasActive = ActiveWindow() == window;
    std::erase(frontToBack_, window);
    frontToBack_.insert(frontToBack_.begin(), window);
    if (wasActive) return;
    if (auto explorer = std::dynamic_pointer_cast<SimExplorer>(window)) explorer->Events().Activate.raise();
}

com::ObjectPtr Session::ActiveWindow() const { return frontToBack_.empty() ? nullptr : frontToBack_.front(); }

std::shared_ptr<SimExplorer> Session::ActiveExplorer() const {
    for (const auto& window : frontToBack_)
        if (auto explorer = std::dynamic_pointer_cast<SimExplorer>(window)) return explorer;
    return nullptr;
}

std::shared_ptr<SimInspector> Session::ActiveInspector() const {
    for (const auto& window : frontToBack_)
        if (auto inspector = std::dynamic_pointer_cast<SimInspector>(window)) return inspector;
    return nullptr;
}

void Session::CloseInspectors() {
    std::erase_if(frontToBack_, [](const com::ObjectPtr& window) { return !!std::dynamic_pointer_cast<SimInspector>(window); });
    inspectors_.clear();
}

void Session::CloseAllWindows() {
    frontToBack_.clear();
    inspectors_.clear();
    explorers_.clear();
}

std::shared_ptr<Session> Lock(const std::weak_ptr<Session>& session) {
    if (auto locked = session.lock()) return locked;
    throw OperationFailed("Outlook has been closed.");
}

}  // namespace pw::outlook::sim
