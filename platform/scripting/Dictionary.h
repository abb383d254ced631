// Stands in for the scripting runtime's Dictionary: keyed pairs kept in the order they were added.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Err.h"

namespace pw::scripting {

enum CompareMethod : int { BinaryCompare = 0, TextCompare = 1 };

namespace errnum {
// "This key is already associated with an element of this collection"
inline constexpr std::int32_t KeyAlreadyAssociated = 457;
}

// Text comparison folds ASCII letters only; the stored key keeps the spelling it was added with.
template <class T>
class Dictionary {
public:
    explicit Dictionary(int compareMode = BinaryCompare) : compareMode_(compareMode) {}
    Dictionary(const Dictionary&) = delete;
    Dictionary& operator=(const Dictionary&) = delete;

    int CompareMode() const { return compareMode_; }
    // The platform allows the change only while the dictionary is empty.
    void SetCompareMode(int mode) {
        if (!keys_.empty()) throw Err(pw::errnum::InvalidProcedureCall, "Invalid procedure call or argument", kSource);
        compareMode_ = mode;
    }

    void Add(const std::string& key, T item) {
        auto folded = Fold(key);
        if (index_.count(folded))
            throw Err(errnum::KeyAlreadyAssociated, "This key is already associated with an element of this collection",
                      kSource);
        index_.emplace(std::move(folded), keys_.size());
        keys_.push_back(key);
        items_.push_back(std::move(item));
    }

    bool Exists(const std::string& key) const { return index_.count(Fold(key)) != 0; }
    std::int32_t Count() const { return static_cast<std::int32_t>(keys_.size()); }
    const std::vector<std::string>& Keys() const { return keys_; }
    const std::vector<T>& Items() const { return items_; }

    void RemoveAll() {
        keys_.clear();
        items_.clear();
        index_.clear();
    }

private:
    static constexpr const char* kSource = "Scripting.Dictionary";

    std::string Fold(const std::string& key) const {
        if (compareMode_ == BinaryCompare) return key;
        std::string folded = key;
        std::transform(folded.begin(), folded.end(), folded.begin(),
                       [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
        return folded;
    }

    int compareMode_;
    std::vector<std::string> keys_;
    std::vector<T> items_;
    std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace pw::scripting
