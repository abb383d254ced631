// One registry hive in memory: keys by path, each with its typed values, in the order they were made.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/registry/Registry.h"

namespace pw::registry {

struct Value {
    std::string name;  // empty for the key's default value
    DWORD type = REG_NONE;
    std::vector<std::uint8_t> data;
};

class Key {
public:
    Key(std::string name, std::size_t parent) : name_(std::move(name)), parent_(parent) {}

    // The key's own name as first spelled; a root's is the root's name.
    const std::string& name() const { return name_; }
    // The place of the key above it in the hive's keys, or kNoParent for a root.
    std::size_t parent() const { return parent_; }
    // In the order they were made.
    const std::vector<Value>& values() const { return values_; }
    const Value* FindValue(std::string_view name) const;

    static constexpr std::size_t kNoParent = static_cast<std::size_t>(-1);

private:
    friend class Hive;

    std::string name_;
    std::size_t parent_;
    std::vector<Value> values_;
    std::unordered_map<std::string, std::size_t> index_;  // folded name to its place in values_
};

// The predefined root a path starts with ("HKEY_CURRENT_USER\..."), and its handle.
std::optional<HKEY> RootOfPath(std::string_view path);
// The name a predefined handle has in a path; empty for any other handle.
std::string_view RootName(HKEY root);

// How deep keys may nest below their root, as in the platform's registry.
inline constexpr std::size_t kMaxKeyDepth = 512;

// A key or value name the hive file can hold: UTF-8 without control characters.
bool IsValidName(std::string_view name);
// A path below a root: names joined by "\", none empty, at most kMaxKeyDepth of them. An empty
// path names the root itself.
bool IsValidSubKey(std::string_view subKey);
// How many key names a path holds below its root: 2 for "HKEY_CURRENT_USER\Software\Brackwater".
std::size_t KeyDepth(std::string_view path);

// Keys are held as a tree: each knows its own name and the key above it, and is found by its
// name under that key alone. Finding or making a key therefore costs one step per name of its path,
// however deep it lies, and no key holds a copy of the path above it.
class Hive {
public:
    // Paths are compared without regard to letter case. The roots always exist.
    bool Exists(std::string_view path) const;
    const Key* Find(std::string_view path) const;
    // Makes the key and every missing key above it, parents first; true when anything was added.
    bool Create(std::string_view path);
    // Creates or replaces the value of an existing key; true when the hive changed. A replaced value
    // keeps its place and its name's first spelling.
    bool SetValue(std::string_view path, std::string_view name, DWORD type, std::vector<std::uint8_t> data);
    // Removes the key's values and every key below it, and the key itself unless `keepKey`; true when
    // the hive changed. A root keeps itself whatever `keepKey` says.
    bool Delete(std::string_view path, bool keepKey);
    // The names of the keys directly below the key, in the order they were made.
    std::vector<std::string> SubKeyNames(std::string_view path) const;

    // Every key, each after the keys above it.
    const std::vector<Key>& keys() const { return keys_; }
    // The root's name and the key names down to the key, joined by "\", as first spelled.
    std::string PathOf(const Key& key) const;

private:
    // A key's name under the key above it (kNoParent for a root), folded.
    struct ChildName {
        std::size_t parent;
        std::string folded;
        bool operator==(const ChildName&) const = default;
    };
    struct ChildNameHash {
        std::size_t operator()(const ChildName& child) const;
    };

    // The place of the key the path names, or kNoParent when there is none.
    std::size_t Lookup(std::string_view path) const;
    // Rebuilds the name index after keys were removed from keys_.
    void Reindex();

    std::vector<Key> keys_;
    std::unordered_map<ChildName, std::size_t, ChildNameHash> children_;  // to the key's place in keys_
};

}  // namespace pw::registry
