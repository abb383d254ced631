// A registry that forwards to a real one, records the calls, counts the handles still open, and
// fails a named call on request.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/registry/Registry.h"

namespace pw::test {

class ScriptedRegistry final : public registry::Registry {
public:
    explicit ScriptedRegistry(std::shared_ptr<registry::Registry> inner) : inner_(std::move(inner)) {}

    // The call of `member` after `skip` more of its calls returns `code` without reaching the registry.
    void FailNext(const std::string& member, registry::LSTATUS code, int skip = 0);
    // Keys below `root` open only for reading, as the machine's keys do for a user without
    // administrator rights: asking for more gives ERROR_ACCESS_DENIED.
    void ReadOnly(registry::HKEY root) { readOnly_.insert(root); }
    std::size_t openHandles() const { return open_.size(); }

    std::vector<std::string> calls_;
    // The value names written ("set Name") and asked for ("query Name"), one entry per call.
    std::vector<std::string> values_;

    registry::LSTATUS RegCreateKeyW(registry::HKEY hKey, const std::string& lpSubKey,
                                    registry::HKEY* phkResult) override;
    registry::LSTATUS RegOpenKeyExW(registry::HKEY hKey, const std::string& lpSubKey, registry::DWORD ulOptions,
                                    registry::REGSAM samDesired, registry::HKEY* phkResult) override;
    registry::LSTATUS RegSetValueExW(registry::HKEY hKey, const std::string& lpValueName, registry::DWORD Reserved,
                                     registry::DWORD dwType, const std::uint8_t* lpData,
                                     registry::DWORD cbData) override;
    registry::LSTATUS RegQueryValueExW(registry::HKEY hKey, const std::string& lpValueName,
                                       registry::DWORD* lpReserved, registry::DWORD* lpType, std::uint8_t* lpData,
                                       registry::DWORD* lpcbData) override;
    registry::LSTATUS RegCloseKey(registry::HKEY hKey) override;
    registry::LSTATUS RegDeleteTreeW(registry::HKEY hKey, const std::string& lpSubKey) override;
    registry::LSTATUS RegEnumKeyExW(registry::HKEY hKey, registry::DWORD dwIndex, std::string* lpName) override;

private:
    struct Fault {
        int skip;
        registry::LSTATUS code;
    };
    // The scripted code for this call of `member`, or ERROR_SUCCESS to forward it.
    registry::LSTATUS Scripted(const std::string& member);

    std::shared_ptr<registry::Registry> inner_;
    std::map<std::string, std::vector<Fault>> faults_;
    std::set<registry::HKEY> open_;
    std::set<registry::HKEY> readOnly_;
};

}  // namespace pw::test
