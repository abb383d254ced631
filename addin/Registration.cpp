#include "addin/Registration.h"

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/core/Err.h"
#include "platform/core/Unicode.h"

namespace pw {

namespace {

using namespace registry;

// The automation marshaller every dual interface is registered with.
constexpr const char* kOleAutomationProxy = "{00020424-0000-0000-C000-000000000046}";

Err Refused(LSTATUS code, const std::string& key) {
    return Err(code, "The registry refused the registration (" + std::to_string(code) + ")", key);
}

// One value below a key created on the way; an empty name is the key's default value.
void SetValue(Registry& registry, HKEY root, const std::string& subKey, const std::string& name, DWORD type,
              const std::vector<std::uint8_t>& data) {
    HKEY key{};
    if (const LSTATUS result = registry.RegCreateKeyW(root, subKey, &key); result != ERROR_SUCCESS)
        throw Refused(result, subKey);
    const LSTATUS result = registry.RegSetValueExW(key, name, 0, type, data.data(), static_cast<DWORD>(data.size()));
    registry.RegCloseKey(key);
    if (result != ERROR_SUCCESS) throw Refused(result, subKey);
}

void SetText(Registry& registry, HKEY root, const std::string& subKey, const std::string& name, const std::string& text) {
    SetValue(registry, root, subKey, name, REG_SZ, Utf16LeBytes(Utf8ToUtf16(text)));
}

void SetNumber(Registry& registry, HKEY root, const std::string& subKey, const std::string& name, std::uint32_t number) {
    SetValue(registry, root, subKey, name, REG_DWORD,
             {static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(number >> 8),
              static_cast<std::uint8_t>(number >> 16), static_cast<std::uint8_t>(number >> 24)});
}

void DeleteTree(Registry& registry, HKEY root, const std::string& subKey) {
    const LSTATUS result = registry.RegDeleteTreeW(root, subKey);
    if (result != ERROR_SUCCESS && result != ERROR_FILE_NOT_FOUND) throw Refused(result, subKey);
}

std::string AddInKey() { return std::string(kOutlookAddinsKey) + "\\" + kConnectProgId; }

}  // namespace

std::string ProgIdOf(const ClassRegistration& entry) { return std::string("Parchwise.") + entry.name; }

void RegisterAddIn(Registry& registry, const std::string& libraryPath) {
    const std::string typeLib = std::string("TypeLib\\") + kTypeLibId + "\\1.0";
    SetText(registry, HKEY_CLASSES_ROOT, typeLib, "", "Parchwise for Outlook");
    SetText(registry, HKEY_CLASSES_ROOT, typeLib + "\\0\\win32", "", libraryPath);
    SetText(registry, HKEY_CLASSES_ROOT, typeLib + "\\FLAGS", "", "0");
    SetText(registry, HKEY_CLASSES_ROOT, typeLib + "\\HELPDIR", "",
            std::filesystem::path(libraryPath).parent_path().string());

    for (const ClassRegistration& entry : kAddInClasses) {
        const std::string progId = ProgIdOf(entry);
        const std::string classKey = std::string("CLSID\\") + entry.clsid;
        SetText(registry, HKEY_CLASSES_ROOT, progId, "", progId);
        SetText(registry, HKEY_CLASSES_ROOT, progId + "\\Clsid", "", entry.clsid);
        SetText(registry, HKEY_CLASSES_ROOT, classKey, "", progId);
        SetText(registry, HKEY_CLASSES_ROOT, classKey + "\\InprocServer32", "", libraryPath);
        SetText(registry, HKEY_CLASSES_ROOT, classKey + "\\InprocServer32", "ThreadingModel", "Apartment");
        SetText(registry, HKEY_CLASSES_ROOT, classKey + "\\ProgID", "", progId);
        SetText(registry, HKEY_CLASSES_ROOT, classKey + "\\VERSION", "", "1.0");
        SetText(registry, HKEY_CLASSES_ROOT, classKey + "\\TypeLib", "", kTypeLibId);

        const std::string interfaceKey = std::string("Interface\\") + entry.iid;
        SetText(registry, HKEY_CLASSES_ROOT, interfaceKey, "", std::string("_") + entry.name);
        SetText(registry, HKEY_CLASSES_ROOT, interfaceKey + "\\ProxyStubClsid32", "", kOleAutomationProxy);
        SetText(registry, HKEY_CLASSES_ROOT, interfaceKey + "\\TypeLib", "", kTypeLibId);
        SetText(registry, HKEY_CLASSES_ROOT, interfaceKey + "\\TypeLib", "Version", "1.0");
    }

    SetText(registry, HKEY_CURRENT_USER, AddInKey(), "FriendlyName", "Parchwise for Microsoft Outlook");
    SetText(registry, HKEY_CURRENT_USER, AddInKey(), "Description",
            "This add-in transforms your Outlook mails and other items to Microsoft Word documents including PDF/XPS");
    SetNumber(registry, HKEY_CURRENT_USER, AddInKey(), "LoadBehavior", 3);
    SetNumber(registry, HKEY_CURRENT_USER, AddInKey(), "CommandLineSafe", 0);
}

void UnregisterAddIn(Registry& registry) {
    DeleteTree(registry, HKEY_CURRENT_USER, AddInKey());
    for (const ClassRegistration& entry : kAddInClasses) {
        DeleteTree(registry, HKEY_CLASSES_ROOT, ProgIdOf(entry));
        DeleteTree(registry, HKEY_CLASSES_ROOT, std::string("CLSID\\") + entry.clsid);
        DeleteTree(registry, HKEY_CLASSES_ROOT, std::string("Interface\\") + entry.iid);
    }
    DeleteTree(registry, HKEY_CLASSES_ROOT, std::string("TypeLib\\") + kTypeLibId);
}

}  // namespace pw
