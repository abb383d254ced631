/*
 * Adapts an OrderedMap of variants to the Dictionary interface, forwarding every member except
 * Item; errors keep the map's default source, Scripting.Dictionary.
 */
#include "platform/scripting/OrderedDictionary.h"

#include "platform/scripting/OrderedMap.h"

namespace pw::scripting {

namespace {

class OrderedDictionary final : public Dictionary {
public:
    int CompareMode() const override { return map_.CompareMode(); }
    void SetCompareMode(int mode) override { map_.SetCompareMode(mode); }
    int Count() const override { return map_.Count(); }
    void Add(const std::string& Key, com::Variant Item) override { map_.Add(Key, std::move(Item)); }
    bool Exists(const std::string& Key) const override { return map_.Exists(Key); }

    // Reading a missing key inserts it with an empty variant at the end of the order, so Exists
    // and Count change after a plain read; the Add cannot raise since the key was just found
    // absent.
    com::Variant Item(const std::string& Key) override {
        if (const auto* item = map_.Find(Key)) return *item;
        map_.Add(Key, com::Variant());
        return com::Variant();
    }

    void Remove(const std::string& Key) override { map_.Remove(Key); }
    void RemoveAll() override { map_.RemoveAll(); }
    std::vector<std::string> Keys() const override { return map_.Keys(); }
    std::vector<com::Variant> Items() const override { return map_.Items(); }

private:
    OrderedMap<com::Variant> map_;
};

}  // namespace

std::shared_ptr<Dictionary> MakeOrderedDictionary() { return std::make_shared<OrderedDictionary>(); }

}  // namespace pw::scripting
