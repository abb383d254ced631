#include "platform/registry/Hive.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/core/Unicode.h"

namespace pw::registry {

namespace {

struct RootEntry {
    HKEY handle;
    std::string_view name;
};
constexpr std::array<RootEntry, 4> kRoots{{{HKEY_CLASSES_ROOT, "HKEY_CLASSES_ROOT"},
                                           {HKEY_CURRENT_USER, "HKEY_CURRENT_USER"},
                                           {HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE"},
                                           {HKEY_USERS, "HKEY_USERS"}}};

bool IsRootPath(std::string_view path) { return path.find('\\') == std::string_view::npos; }

}  // namespace

const Value* Key::FindValue(std::string_view name) const {
    const auto it = index_.find(FoldCase(name));
    return it == index_.end() ? nullptr : &values_[it->second];
}

std::optional<HKEY> RootOfPath(std::string_view path) {
    const std::string_view name = path.substr(0, path.find('\\'));
    for (const auto& root : kRoots) {
        if (TextEqual(root.name, name)) return root.handle;
    }
    return std::nullopt;
}

std::string_view RootName(HKEY root) {
    for (const auto& entry : kRoots) {
        if (entry.handle == root) return entry.name;
    }
    return {};
}

bool IsValidName(std::string_view name) {
    return IsValidUtf8(name) && std::none_of(name.begin(), name.end(), [](char c) {
               return static_cast<unsigned char>(c) < 0x20;
           });
}

bool IsValidSubKey(std::string_view subKey) {
    if (subKey.empty()) return true;
    std::size_t depth = 0;
    for (std::size_t start = 0;;) {
        const auto slash = subKey.find('\\', start);
        const auto name = subKey.substr(start, slash - start);
        if (name.empty() || !IsValidName(name) || ++depth > kMaxKeyDepth) return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

std::size_t KeyDepth(std::string_view path) { return static_cast<std::size_t>(std::count(path.begin(), path.end(), '\\')); }

std::size_t Hive::ChildNameHash::operator()(const ChildName& child) const {
    return std::hash<std::string>{}(child.folded) ^ (std::hash<std::size_t>{}(child.parent) * 0x9E3779B97F4A7C15ull);
}

bool Hive::Exists(std::string_view path) const {
    return (IsRootPath(path) && RootOfPath(path)) || Find(path) != nullptr;
}

std::size_t Hive::Lookup(std::string_view path) const {
    std::size_t key = Key::kNoParent;
    for (std::size_t start = 0;;) {
        const auto slash = path.find('\\', start);
        const auto it = children_.find(ChildName{key, FoldCase(path.substr(start, slash - start))});
        if (it == children_.end()) return Key::kNoParent;
        key = it->second;
        if (slash == std::string_view::npos) return key;
        start = slash + 1;
    }
}

const Key* Hive::Find(std::string_view path) const {
    const std::size_t key = Lookup(path);
    return key == Key::kNoParent ? nullptr : &keys_[key];
}

bool Hive::Create(std::string_view path) {
    bool added = false;
    std::size_t key = Key::kNoParent;
    // Down the path one name at a time, making what is missing: a key is always made after the
    // keys above it, so the file lists it after them.
    for (std::size_t start = 0;;) {
        const auto slash = path.find('\\', start);
        const std::string_view name = path.substr(start, slash - start);
        ChildName child{key, FoldCase(name)};
        if (const auto it = children_.find(child); it != children_.end()) {
            key = it->second;
        } else {
            keys_.emplace_back(std::string(name), key);
            key = keys_.size() - 1;
            children_.emplace(std::move(child), key);
            added = true;
        }
        if (slash == std::string_view::npos) return added;
        start = slash + 1;
    }
}

std::string Hive::PathOf(const Key& key) const {
    std::vector<const std::string*> names;
    for (const Key* at = &key;; at = &keys_[at->parent()]) {
        names.push_back(&at->name());
        if (at->parent() == Key::kNoParent) break;
    }
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!path.empty()) path += '\\';
        path += **it;
    }
    return path;
}

bool Hive::SetValue(std::string_view path, std::string_view name, DWORD type, std::vector<std::uint8_t> data) {
    bool changed = Create(path);
    Key& key = keys_[Lookup(path)];
    const auto [it, added] = key.index_.emplace(FoldCase(name), key.values_.size());
    if (added) {
        key.values_.push_back(Value{std::string(name), type, std::move(data)});
        return true;
    }
    Value& value = key.values_[it->second];
    if (value.type == type && value.data == data) return changed;
    value.type = type;
    value.data = std::move(data);
    return true;
}

bool Hive::Delete(std::string_view path, bool keepKey) {
    const std::size_t target = Lookup(path);
    if (target == Key::kNoParent) return false;
    const bool dropTarget = !keepKey && keys_[target].parent() != Key::kNoParent;
    // Keys come after the keys above them, so one pass marks every key below the target.
    std::vector<bool> gone(keys_.size(), false);
    bool changed = dropTarget;
    for (std::size_t i = target + 1; i < keys_.size(); ++i) {
        const std::size_t parent = keys_[i].parent();
        if (parent != Key::kNoParent && (parent == target || gone[parent])) gone[i] = changed = true;
    }
    gone[target] = dropTarget;
    if (!dropTarget && !keys_[target].values_.empty()) {
        keys_[target].values_.clear();
        keys_[target].index_.clear();
        changed = true;
    }
    if (!changed) return false;
    std::vector<std::size_t> moved(keys_.size(), Key::kNoParent);
    std::vector<Key> kept;
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        if (gone[i]) continue;
        moved[i] = kept.size();
        kept.push_back(std::move(keys_[i]));
        Key& key = kept.back();
        if (key.parent_ != Key::kNoParent) key.parent_ = moved[key.parent_];
    }
    keys_ = std::move(kept);
    Reindex();
    return true;
}

std::vector<std::string> Hive::SubKeyNames(std::string_view path) const {
    std::vector<std::string> names;
    const std::size_t parent = Lookup(path);
    if (parent == Key::kNoParent) return names;
    for (std::size_t i = parent + 1; i < keys_.size(); ++i) {
        if (keys_[i].parent() == parent) names.push_back(keys_[i].name());
    }
    return names;
}

void Hive::Reindex() {
    children_.clear();
    for (std::size_t i = 0; i < keys_.size(); ++i) children_.emplace(ChildName{keys_[i].parent(), FoldCase(keys_[i].name())}, i);
}

}  // namespace pw::registry
