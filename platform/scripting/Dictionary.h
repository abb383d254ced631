// Stands in for the scripting runtime's Dictionary: keyed pairs kept in the order they were added.
#pragma once

#include <string>
#include <vector>

#include "platform/com/Object.h"
#include "platform/com/Variant.h"
#include "platform/scripting/OrderedMap.h"

namespace pw::scripting {

// In text-compare mode keys that differ only in letter case are one key, spelt as first added.
// Members raise pw::Err with the runtime's numbers.
class Dictionary : public com::Object {
public:
    virtual int CompareMode() const = 0;
    // Raises error 5 once the dictionary holds pairs.
    virtual void SetCompareMode(int mode) = 0;
    virtual int Count() const = 0;
    // Raises error 457 when the key is already there.
    virtual void Add(const std::string& Key, com::Variant Item) = 0;
    virtual bool Exists(const std::string& Key) const = 0;
    // The key's item; a key that is not there is added with an empty item, as the runtime does.
    virtual com::Variant Item(const std::string& Key) = 0;
    // Raises error 32811 when the key is not there.
    virtual void Remove(const std::string& Key) = 0;
    virtual void RemoveAll() = 0;
    // Keys and items in the order the pairs were added.
    virtual std::vector<std::string> Keys() const = 0;
    virtual std::vector<com::Variant> Items() const = 0;
};

}  // namespace pw::scripting
