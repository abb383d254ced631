// A folder of the simulated Outlook: a directory of a store, its subfolders and its .eml items.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/outlook/Outlook.h"

namespace pw::outlook::sim {

class Session;

class SimFolder final : public outlook::Folder, public std::enable_shared_from_this<SimFolder> {
public:
    // The unseen root above the stores: every directory below `storesDir` becomes a folder.
    static std::shared_ptr<SimFolder> LoadRoot(const std::filesystem::path& storesDir, std::weak_ptr<Session> session);

    SimFolder(std::weak_ptr<Session> session, std::weak_ptr<SimFolder> parent, std::string name,
              std::filesystem::path directory);

    std::string Name() const override { return name_; }
    std::shared_ptr<outlook::Folder> Parent() const override;
    std::shared_ptr<outlook::Folders> Folders() const override;
    std::shared_ptr<outlook::Items> Items() const override;
    std::string FolderPath() const override;
    int DefaultItemType() const override;

    bool IsRoot() const { return isRoot_; }
    const std::filesystem::path& Directory() const { return directory_; }
    const std::vector<std::shared_ptr<SimFolder>>& Children() const { return children_; }
    // The subfolder of that name, ignoring case; nothing when there is none.
    std::shared_ptr<SimFolder> Child(const std::string& name) const;
    // Creates the subfolder's directory and the folder, in name order among its siblings.
    std::shared_ptr<SimFolder> AddChild(const std::string& name);

    int ItemCount() const { return static_cast<int>(items_.size()); }
    // From 1; the item's file is read on first use.
    std::shared_ptr<outlook::Item> ItemAt(int index) const;
    // An item that was just written into this folder's directory.
    void AddItem(std::filesystem::path file, std::shared_ptr<outlook::Item> item);
    // A message arriving from outside: stored as a new .eml file, added as the last item, and
    // announced through the item-added event. Gives the new item.
    std::shared_ptr<outlook::Item> Receive(std::string_view message);
    // A file that appeared in the folder's directory becomes its newest item, ItemAdd raised; nothing
    // for a file the folder holds already.
    std::shared_ptr<outlook::Item> Adopt(const std::filesystem::path& file);
    // Raised by every Items object of this folder.
    outlook::ItemAddEvent& ItemAdded() { return itemAdded_; }

private:
    struct Slot {
        std::filesystem::path file;
        std::shared_ptr<outlook::Item> item;
    };

    void Load(int depth);
    std::shared_ptr<SimFolder> Self() const { return std::const_pointer_cast<SimFolder>(shared_from_this()); }

    std::weak_ptr<Session> session_;
    std::weak_ptr<SimFolder> parent_;
    std::string name_;
    std::filesystem::path directory_;
    bool isRoot_ = false;
    std::vector<std::shared_ptr<SimFolder>> children_;
    mutable std::vector<Slot> items_;
    outlook::ItemAddEvent itemAdded_;
};

// Reads an item file of the folder `parent` into the object of its kind: a MailItem for mail, a
// plain Item otherwise.
std::shared_ptr<outlook::Item> LoadItem(const std::filesystem::path& file, std::weak_ptr<Session> session,
                                        std::weak_ptr<SimFolder> parent);

}  // namespace pw::outlook::sim
