// Keyed pairs in the order they were added, with the runtime dictionary's two ways to match keys.
#pragma once

#include <list>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Err.h"
#include "platform/core/Unicode.h"

namespace pw::scripting {

enum CompareMethod : int { vbBinaryCompare = 0, vbTextCompare = 1 };

// In text-compare mode keys that differ only in letter case are one key, spelt as first added.
// Members raise pw::Err with the runtime's numbers and the given source.
template <class T>
class OrderedMap {
public:
    explicit OrderedMap(int mode = vbBinaryCompare, const char* source = "Scripting.Dictionary")
        : mode_(mode), source_(source) {}

    int CompareMode() const { return mode_; }
    // Raises error 5 once the map holds pairs, or for a mode that does not exist.
    void SetCompareMode(int mode) {
        if (!pairs_.empty() || (mode != vbBinaryCompare && mode != vbTextCompare))
            throw Err(errnum::InvalidProcedureCall, "Invalid procedure call or argument", source_);
        mode_ = mode;
    }

    int Count() const { return static_cast<int>(pairs_.size()); }
    bool Exists(const std::string& key) const { return index_.contains(LookupKey(key)); }

    // Raises error 457 when the key is already there.
    void Add(const std::string& key, T item) {
        auto lookup = LookupKey(key);
        if (index_.contains(lookup))
            throw Err(errnum::KeyAlreadyExists, "This key is already associated with an element of this collection",
                      source_);
        pairs_.emplace_back(key, std::move(item));
        index_.emplace(std::move(lookup), std::prev(pairs_.end()));
    }

    // The key's item, or nothing when the key is not there.
    const T* Find(const std::string& key) const {
        const auto it = index_.find(LookupKey(key));
        return it == index_.end() ? nullptr : &it->second->second;
    }

    // Raises error 32811 when the key is not there.
    void Remove(const std::string& key) {
        const auto it = index_.find(LookupKey(key));
        if (it == index_.end()) throw Err(errnum::ElementNotFound, "Element not found", source_);
        pairs_.erase(it->second);
        index_.erase(it);
    }

    void RemoveAll() {
        index_.clear();
        pairs_.clear();
    }

    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        keys.reserve(pairs_.size());
        for (const auto& pair : pairs_) keys.push_back(pair.first);
        return keys;
    }

    std::vector<T> Items() const {
        std::vector<T> items;
        items.reserve(pairs_.size());
        for (const auto& pair : pairs_) items.push_back(pair.second);
        return items;
    }

private:
    using Pairs = std::list<std::pair<std::string, T>>;

    std::string LookupKey(const std::string& key) const { return mode_ == vbTextCompare ? FoldCase(key) : key; }

    int mode_;
    const char* source_;
    Pairs pairs_;
    std::unordered_map<std::string, typename Pairs::iterator> index_;
};

}  // namespace pw::scripting
