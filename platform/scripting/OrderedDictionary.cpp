#include "platform/scripting/OrderedDictionary.h"

#include <list>
#include <unordered_map>
#include <utility>

#include "platform/core/Err.h"
#include "platform/scripting/TextCompare.h"

namespace pw::scripting {

namespace {

constexpr const char* kSource = "Scripting.Dictionary";

class OrderedDictionary final : public Dictionary {
public:
    int CompareMode() const override { return mode_; }

    void SetCompareMode(int mode) override {
        if (!pairs_.empty() || (mode != vbBinaryCompare && mode != vbTextCompare))
            throw Err(errnum::InvalidProcedureCall, "Invalid procedure call or argument", kSource);
        mode_ = mode;
    }

    int Count() const override { return static_cast<int>(pairs_.size()); }

    void Add(const std::string& Key, com::Variant Item) override {
        auto lookup = LookupKey(Key);
        if (index_.contains(lookup))
            throw Err(errnum::KeyAlreadyExists, "This key is already associated with an element of this collection",
                      kSource);
        pairs_.emplace_back(Key, std::move(Item));
        index_.emplace(std::move(lookup), std::prev(pairs_.end()));
    }

    bool Exists(const std::string& Key) const override { return index_.contains(LookupKey(Key)); }

    com::Variant Item(const std::string& Key) override {
        if (auto it = index_.find(LookupKey(Key)); it != index_.end()) return it->second->second;
        Add(Key, com::Variant());
        return com::Variant();
    }

    void Remove(const std::string& Key) override {
        auto it = index_.find(LookupKey(Key));
        if (it == index_.end()) throw Err(errnum::ElementNotFound, "Element not found", kSource);
        pairs_.erase(it->second);
        index_.erase(it);
    }

    void RemoveAll() override {
        index_.clear();
        pairs_.clear();
    }

    std::vector<std::string> Keys() const override {
        std::vector<std::string> keys;
        keys.reserve(pairs_.size());
        for (const auto& pair : pairs_) keys.push_back(pair.first);
        return keys;
    }

    std::vector<com::Variant> Items() const override {
        std::vector<com::Variant> items;
        items.reserve(pairs_.size());
        for (const auto& pair : pairs_) items.push_back(pair.second);
        return items;
    }

private:
    using Pairs = std::list<std::pair<std::string, com::Variant>>;

    std::string LookupKey(const std::string& key) const { return mode_ == vbTextCompare ? TextFold(key) : key; }

    int mode_ = vbBinaryCompare;
    Pairs pairs_;
    std::unordered_map<std::string, Pairs::iterator> index_;
};

}  // namespace

std::shared_ptr<Dictionary> MakeOrderedDictionary() { return std::make_shared<OrderedDictionary>(); }

}  // namespace pw::scripting
