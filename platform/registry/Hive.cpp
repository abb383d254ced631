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
    for (std::size_t start = 0;;) {
        const auto slash = subKey.find('\\', start);
        const auto name = subKey.substr(start, slash - start);
        if (name.empty() || !IsValidName(name)) return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

bool Hive::Exists(std::string_view path) const {
    return (IsRootPath(path) && RootOfPath(path)) || Find(path) != nullptr;
}

const Key* Hive::Find(std::string_view path) const {
    const auto it = index_.find(FoldCase(path));
    return it == index_.end() ? nullptr : &keys_[it->second];
}

Key* Hive::FindMutable(std::string_view path) {
    const auto it = index_.find(FoldCase(path));
    return it == index_.end() ? nullptr : &keys_[it->second];
}

bool Hive::Create(std::string_view path) {
    if (Find(path)) return false;
    // Parents first, so that the file lists a key after the keys above it.
    if (const auto slash = path.rfind('\\'); slash != std::string_view::npos) Create(path.substr(0, slash));
    index_.emplace(FoldCase(path), keys_.size());
    keys_.emplace_back(std::string(path));
    return true;
}

bool Hive::SetValue(std::string_view path, std::string_view name, DWORD type, std::vector<std::uint8_t> data) {
    bool changed = Create(path);
    Key& key = *FindMutable(path);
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
    const std::string folded = FoldCase(path);
    const std::string below = folded + "\\";
    const bool isRoot = IsRootPath(path);
    bool changed = false;
    std::erase_if(keys_, [&](const Key& key) {
        const std::string keyPath = FoldCase(key.path());
        const bool gone = keyPath.starts_with(below) || (keyPath == folded && !keepKey && !isRoot);
        changed = changed || gone;
        return gone;
    });
    Reindex();
    if (Key* key = FindMutable(path); key && !key->values_.empty()) {
        key->values_.clear();
        key->index_.clear();
        changed = true;
    }
    return changed;
}

std::vector<std::string> Hive::SubKeyNames(std::string_view path) const {
    const std::string below = FoldCase(path) + "\\";
    std::vector<std::string> names;
    for (const Key& key : keys_) {
        const std::string keyPath = FoldCase(key.path());
        if (keyPath.starts_with(below) && keyPath.find('\\', below.size()) == std::string::npos)
            names.push_back(key.path().substr(below.size()));
    }
    return names;
}

void Hive::Reindex() {
    index_.clear();
    for (std::size_t i = 0; i < keys_.size(); ++i) index_.emplace(FoldCase(keys_[i].path()), i);
}

}  // namespace pw::registry
