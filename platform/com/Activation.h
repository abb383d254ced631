// COM activation stood in for: a ProgID-to-factory table and a running-object table.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/com/Object.h"

namespace pw::com {

class Activation {
public:
    // A factory may throw pw::Err to refuse, as a failing class would.
    using Factory = std::function<ObjectPtr()>;

    // ProgIDs compare case-insensitively, as the registry does.
    void Register(const std::string& progId, Factory factory);
    void Unregister(const std::string& progId);

    // The running object registered for the ProgID (GetObject with no path).
    void RegisterRunning(const std::string& progId, ObjectPtr object);
    void RevokeRunning(const std::string& progId);

    // Raise error 429 "ActiveX component can't create object" when there is nothing to give.
    ObjectPtr CreateObject(const std::string& progId) const;
    ObjectPtr GetObject(const std::string& progId) const;

private:
    static std::string Key(const std::string& progId);

    std::map<std::string, Factory> factories_;
    std::map<std::string, ObjectPtr> running_;
};

}  // namespace pw::com
