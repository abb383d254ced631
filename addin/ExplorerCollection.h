// The tracked explorer windows' wrappers under their keys ("EXPLORER" and a number): their only owner.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/outlook/Outlook.h"

namespace pw {

class cExplorer;

class ExplorerCollection {
public:
    // Raises error 457 when a wrapper holds the key already.
    void Add(const std::string& key, std::shared_ptr<cExplorer> wrapper);
    // Raises error 5 when no wrapper holds the key. The wrapper goes once nothing else holds it.
    void Remove(const std::string& key);
    bool Contains(const std::string& key) const;
    int Count() const { return static_cast<int>(items_.size()); }
    // The keys held, in the order the wrappers were added.
    std::vector<std::string> Keys() const;
    // The wrapper under the key, or nothing.
    std::shared_ptr<cExplorer> Item(const std::string& key) const;
    // The wrapper following the window, or nothing.
    std::shared_ptr<cExplorer> Tracking(const std::shared_ptr<outlook::Explorer>& explorer) const;

private:
    std::vector<std::pair<std::string, std::shared_ptr<cExplorer>>> items_;
};

}  // namespace pw
