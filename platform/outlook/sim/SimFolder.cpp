#include "platform/outlook/sim/SimFolder.h"

#include <algorithm>
#include <system_error>

#include "platform/outlook/sim/Delivery.h"
#include "platform/outlook/sim/EmlReader.h"
#include "platform/outlook/sim/SimErrors.h"
#include "platform/outlook/sim/SimFolders.h"
#include "platform/outlook/sim/SimItem.h"
#include "platform/outlook/sim/SimItems.h"
#include "platform/outlook/sim/SimMailItem.h"
#include "platform/outlook/sim/Text.h"

namespace pw::outlook::sim {

namespace fs = std::filesystem;

namespace {
// Deeper than any real store; ends the walk when directory links loop.
constexpr int kMaxDepth = 64;

// "IPM.Note" and its derived classes ("IPM.Note.SMIME") are mail.
bool IsMailMessageClass(const std::string& messageClass) {
    const std::string_view note = kMailMessageClass;
    const std::string_view cls = messageClass;
    return SameName(cls, note) ||
           (cls.size() > note.size() + 1 && SameName(cls.substr(0, note.size()), note) && cls[note.size()] == '.');
}

bool IsEml(const fs::path& file) { return SameName(file.extension().string(), ".eml"); }
}  // namespace

std::shared_ptr<outlook::Item> LoadItem(const fs::path& file, std::weak_ptr<Session> session,
                                        std::weak_ptr<SimFolder> parent) {
    MessageContent content = ReadEml(file);
    if (IsMailMessageClass(content.messageClass))
        return std::make_shared<SimMailItem>(std::move(session), std::move(content), file, std::move(parent));
    return std::make_shared<SimItem>(std::move(session), std::move(content), std::move(parent));
}

SimFolder::SimFolder(std::weak_ptr<Session> session, std::weak_ptr<SimFolder> parent, std::string name,
                     fs::path directory)
    : session_(std::move(session)), parent_(std::move(parent)), name_(std::move(name)), directory_(std::move(directory)) {}

std::shared_ptr<SimFolder> SimFolder::LoadRoot(const fs::path& storesDir, std::weak_ptr<Session> session) {
    auto root = std::make_shared<SimFolder>(std::move(session), std::weak_ptr<SimFolder>(), "", storesDir);
    root->isRoot_ = true;
    root->Load(0);
    // Items lying loose beside the stores belong to no folder.
    root->items_.clear();
    return root;
}

void SimFolder::Load(int depth) {
    std::error_code error;
    fs::directory_iterator it(directory_, error);
    if (error) return;  // a store folder that cannot be listed shows as empty, as a closed store would
    std::vector<fs::path> folders, files;
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error) break;
        const fs::directory_entry& entry = *it;
        const std::string name = entry.path().filename().string();
        if (name.empty() || name.front() == '.') continue;  // placeholders and temporary files
        std::error_code typeError;
        if (entry.is_directory(typeError)) {
            folders.push_back(entry.path());
        } else if (entry.is_regular_file(typeError) && IsEml(entry.path())) {
            files.push_back(entry.path());
        }
    }
    std::sort(folders.begin(), folders.end(),
              [](const fs::path& a, const fs::path& b) { return NameBefore(a.filename().string(), b.filename().string()); });
    std::sort(files.begin(), files.end());
    for (auto& file : files) items_.push_back({std::move(file), nullptr});
    if (depth >= kMaxDepth) return;
    for (const auto& dir : folders) {
        auto child = std::make_shared<SimFolder>(session_, weak_from_this(), dir.filename().string(), dir);
        child->Load(depth + 1);
        children_.push_back(std::move(child));
    }
}

std::shared_ptr<outlook::Folder> SimFolder::Parent() const {
    auto parent = parent_.lock();
    // A store's parent is the namespace, which is no folder.
    if (!parent || parent->IsRoot()) return nullptr;
    return parent;
}

std::shared_ptr<outlook::Folders> SimFolder::Folders() const { return std::make_shared<SimFolders>(Self()); }

std::shared_ptr<outlook::Items> SimFolder::Items() const { return std::make_shared<SimItems>(Self()); }

std::string SimFolder::FolderPath() const {
    std::string path = name_;
    for (auto folder = parent_.lock(); folder && !folder->IsRoot(); folder = folder->parent_.lock())
        path = folder->name_ + "\\" + path;
    return "\\\\" + path;
}

std::shared_ptr<SimFolder> SimFolder::Child(const std::string& name) const {
    for (const auto& child : children_) {
        if (SameName(child->name_, name)) return child;
    }
    return nullptr;
}

std::shared_ptr<SimFolder> SimFolder::AddChild(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos || name.front() == '.')
        throw InvalidArgument("The folder name " + name + " cannot be used.");
    if (Child(name)) throw OperationFailed("A folder named " + name + " already exists.");
    const fs::path directory = directory_ / name;
    std::error_code error;
    fs::create_directories(directory, error);
    if (error) throw OperationFailed("Cannot create " + directory.string() + ": " + error.message());
    auto child = std::make_shared<SimFolder>(session_, weak_from_this(), name, directory);
    auto at = std::find_if(children_.begin(), children_.end(),
                           [&](const std::shared_ptr<SimFolder>& sibling) { return NameBefore(name, sibling->name_); });
    children_.insert(at, child);
    return child;
}

std::shared_ptr<outlook::Item> SimFolder::ItemAt(int index) const {
    if (index < 1 || index > ItemCount()) throw IndexOutOfBounds(index);
    Slot& slot = items_[static_cast<std::size_t>(index - 1)];
    // Kept once read, so every caller sees the same item with its changes.
    if (!slot.item) slot.item = LoadItem(slot.file, session_, Self());
    return slot.item;
}

void SimFolder::AddItem(fs::path file, std::shared_ptr<outlook::Item> item) {
    items_.push_back({std::move(file), std::move(item)});
}

int SimFolder::DefaultItemType() const {
    // "\\\\Store\\Top\\...": the store's name and the folder directly below it decide.
    const std::string path = FolderPath().substr(2);
    const auto storeEnd = path.find('\\');
    if (SameName(path.substr(0, storeEnd), "Public Folders")) return olPostItem;
    if (storeEnd == std::string::npos) return olMailItem;
    const auto topEnd = path.find('\\', storeEnd + 1);
    const std::string top = path.substr(storeEnd + 1, topEnd == std::string::npos ? topEnd : topEnd - storeEnd - 1);
    struct Kind {
        const char* name;
        int type;
    };
    static constexpr Kind kKinds[] = {{"Calendar", olAppointmentItem}, {"Contacts", olContactItem},
                                      {"Tasks", olTaskItem},           {"Journal", olJournalItem},
                                      {"Notes", olNoteItem}};
    for (const Kind& kind : kKinds) {
        if (SameName(top, kind.name)) return kind.type;
    }
    return olMailItem;
}

std::shared_ptr<outlook::Item> SimFolder::Adopt(const fs::path& file) {
    for (const Slot& slot : items_) {
        if (slot.file == file) return nullptr;
    }
    auto item = LoadItem(file, session_, Self());
    AddItem(file, item);
    itemAdded_.raise(item);
    return item;
}

std::shared_ptr<outlook::Item> SimFolder::Receive(std::string_view message) {
    fs::path file = StoreDeliveredMail(message, directory_);
    auto item = LoadItem(file, session_, Self());
    AddItem(std::move(file), item);
    itemAdded_.raise(item);
    return item;
}

}  // namespace pw::outlook::sim
