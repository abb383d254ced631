#include "tests/support/ScriptedRegistry.h"

namespace pw::test {

using namespace registry;

void ScriptedRegistry::FailNext(const std::string& member, LSTATUS code, int skip) {
    faults_[member].push_back(Fault{skip, code});
}

LSTATUS ScriptedRegistry::Scripted(const std::string& member) {
    calls_.push_back(member);
    auto& faults = faults_[member];
    if (faults.empty()) return ERROR_SUCCESS;
    if (faults.front().skip > 0) {
        --faults.front().skip;
        return ERROR_SUCCESS;
    }
    const LSTATUS code = faults.front().code;
    faults.erase(faults.begin());
    return code;
}

LSTATUS ScriptedRegistry::RegCreateKeyW(HKEY hKey, const std::string& lpSubKey, HKEY* phkResult) {
    if (const LSTATUS code = Scripted("RegCreateKeyW")) return code;
    const LSTATUS result = inner_->RegCreateKeyW(hKey, lpSubKey, phkResult);
    if (result == ERROR_SUCCESS) open_.insert(*phkResult);
    return result;
}

LSTATUS ScriptedRegistry::RegOpenKeyExW(HKEY hKey, const std::string& lpSubKey, DWORD ulOptions, REGSAM samDesired,
                                        HKEY* phkResult) {
    if (const LSTATUS code = Scripted("RegOpenKeyExW")) return code;
    if (readOnly_.count(hKey) && (samDesired & ~KEY_READ) != 0) return ERROR_ACCESS_DENIED;
    const LSTATUS result = inner_->RegOpenKeyExW(hKey, lpSubKey, ulOptions, samDesired, phkResult);
    if (result == ERROR_SUCCESS) open_.insert(*phkResult);
    return result;
}

LSTATUS ScriptedRegistry::RegSetValueExW(HKEY hKey, const std::string& lpValueName, DWORD Reserved, DWORD dwType,
                                         const std::uint8_t* lpData, DWORD cbData) {
    values_.push_back("set " + lpValueName);
    if (const LSTATUS code = Scripted("RegSetValueExW")) return code;
    return inner_->RegSetValueExW(hKey, lpValueName, Reserved, dwType, lpData, cbData);
}

LSTATUS ScriptedRegistry::RegQueryValueExW(HKEY hKey, const std::string& lpValueName, DWORD* lpReserved,
                                           DWORD* lpType, std::uint8_t* lpData, DWORD* lpcbData) {
    values_.push_back("query " + lpValueName);
    if (const LSTATUS code = Scripted("RegQueryValueExW")) return code;
    return inner_->RegQueryValueExW(hKey, lpValueName, lpReserved, lpType, lpData, lpcbData);
}

LSTATUS ScriptedRegistry::RegCloseKey(HKEY hKey) {
    if (const LSTATUS code = Scripted("RegCloseKey")) return code;
    const LSTATUS result = inner_->RegCloseKey(hKey);
    if (result == ERROR_SUCCESS) open_.erase(hKey);
    return result;
}

LSTATUS ScriptedRegistry::RegDeleteTreeW(HKEY hKey, const std::string& lpSubKey) {
    if (const LSTATUS code = Scripted("RegDeleteTreeW")) return code;
    return inner_->RegDeleteTreeW(hKey, lpSubKey);
}

LSTATUS ScriptedRegistry::RegEnumKeyExW(HKEY hKey, DWORD dwIndex, std::string* lpName) {
    if (const LSTATUS code = Scripted("RegEnumKeyExW")) return code;
    return inner_->RegEnumKeyExW(hKey, dwIndex, lpName);
}

}  // namespace pw::test
