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
    explicit Key(std::string path) : path_(std::move(path)) {}

    // The root's name and the key names, joined by "\", as first spelled.
    const std::string& path() const { return path_; }
    // In the order they were made.
    const std::vector<Value>& values() const { return values_; }
    const Value* FindValue(std::string_view name) const;

private:
    friend class Hive;

    std::string path_;
    std::vector<Value> values_;
    std::unordered_map<std::string, std::size_t> index_;  // folded name to its place in values_
};

// The predefined root a path starts with ("HKEY_CURRENT_USER\..."), and its handle.
std::optional<HKEY> RootOfPath(std::string_view path);
// The name a predefined handle has in a path; empty for any other handle.
std::string_view RootName(HKEY root);

// A key or value name the hive file can hold: UTF-8 without control characters.
bool IsValidName(std::string_view name);
// A path below a root: names joined by "\", none empty. An empty path names the root itself.
bool IsValidSubKey(std::string_view subKey);

class Hive {
public:
    // Paths are compared without regard to letter case. The roots always exist.
    bool Exists(std::string_view path) const;
    const Key* Find(std::string_view path) const;
    // Makes the key and every missing key above it; true when anything was added.
    bool Create(std::string_view path);
    // Creates or replaces the value of an existing key; true when the hive changed. A replaced value
    // keeps its place and its name's first spelling.
    bool SetValue(std::string_view path, std::string_view name, DWORD type, std::vector<std::uint8_t> data);
    // Removes the key's values and every key below it, and the key itself unless `keepKey`; true when
    // the hive changed. A root keeps itself whatever `keepKey` says.
    bool Delete(std::string_view path, bool keepKey);
    // The names of the keys directly below the key, in the order they were made.
    std::vector<std::string> SubKeyNames(std::string_view path) const;

    const std::vector<Key>& keys() const { return keys_; }

private:
    Key* FindMutable(std::string_view path);
    void Reindex();

    std::vector<Key> keys_;
    std::unordered_map<std::string, std::size_t> index_;  // folded path to its place in keys_
};

}  // namespace pw::registry
