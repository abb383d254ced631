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
    const std::string folded = FoldCase(name);
    const auto it = std::find_if(values.begin(), values.end(),
                                 [&](const Value& value) { return FoldCase(value.name) == folded; });
    return it == values.end() ? nullptr : &*it;
}

std::optional<HKEY> RootOfPath(std::string_view path) {
    const std::string folded = FoldCase(path.substr(0, path.find('\\')));
    for (const auto& root : kRoots) {
        if (root.name == folded) return root.handle;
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
    keys_.push_back(Key{std::string(path), {}});
    return true;
}

bool Hive::SetValue(std::string_view path, std::string_view name, DWORD type, std::vector<std::uint8_t> data) {
    bool changed = Create(path);
    Key& key = *FindMutable(path);
    const std::string folded = FoldCase(name);
    const auto it = std::find_if(key.values.begin(), key.values.end(),
                                 [&](const Value& value) { return FoldCase(value.name) == folded; });
    if (it == key.values.end()) {
        key.values.push_back(Value{std::string(name), type, std::move(data)});
        return true;
    }
    if (it->type == type && it->data == data) return changed;
    it->type = type;
    it->data = std::move(data);
    return true;
}

}  // namespace pw::registry
