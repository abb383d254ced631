#include "tools/outlookhost/AddInManager.h"

#include <cstdint>
#include <optional>

#include "platform/com/HResult.h"
#include "platform/core/Err.h"
#include "platform/core/Unicode.h"

namespace pw::host {

namespace {

using namespace registry;

std::optional<std::vector<std::uint8_t>> ReadValue(Registry& reg, HKEY root, const std::string& key,
                                                   const std::string& name, DWORD wantedType) {
    HKEY opened{};
    if (reg.RegOpenKeyExW(root, key, 0, KEY_READ, &opened) != ERROR_SUCCESS) return std::nullopt;
    DWORD type = 0, size = 0;
    std::optional<std::vector<std::uint8_t>> data;
    if (reg.RegQueryValueExW(opened, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == wantedType) {
        std::vector<std::uint8_t> bytes(size);
        if (reg.RegQueryValueExW(opened, name, nullptr, nullptr, bytes.data(), &size) == ERROR_SUCCESS) {
            bytes.resize(size);
            data = std::move(bytes);
        }
    }
    reg.RegCloseKey(opened);
    return data;
}

std::optional<std::string> ReadText(Registry& reg, HKEY root, const std::string& key, const std::string& name = "") {
    auto bytes = ReadValue(reg, root, key, name, REG_SZ);
    if (!bytes) return std::nullopt;
    std::u16string text = Utf16FromLeBytes(bytes->data(), bytes->size());
    while (!text.empty() && text.back() == u'\0') text.pop_back();
    return Utf16ToUtf8(text);
}

std::optional<std::uint32_t> ReadNumber(Registry& reg, HKEY root, const std::string& key, const std::string& name) {
    auto bytes = ReadValue(reg, root, key, name, REG_DWORD);
    if (!bytes || bytes->size() != 4) return std::nullopt;
    const auto& b = *bytes;
    return static_cast<std::uint32_t>(b[0] | b[1] << 8 | b[2] << 16 | static_cast<std::uint32_t>(b[3]) << 24);
}

std::vector<std::string> SubKeys(Registry& reg, HKEY root, const std::string& key) {
    std::vector<std::string> names;
    HKEY opened{};
    if (reg.RegOpenKeyExW(root, key, 0, KEY_READ, &opened) != ERROR_SUCCESS) return names;
    std::string name;
    for (DWORD i = 0; reg.RegEnumKeyExW(opened, i, &name) == ERROR_SUCCESS; ++i) names.push_back(name);
    reg.RegCloseKey(opened);
    return names;
}

}  // namespace

AddInManager::AddInManager(const com::ProcessServices& services, LibraryLoader& loader, std::ostream& out)
    : services_(services), loader_(loader), out_(out) {}

std::size_t AddInManager::ConnectAll(const com::ObjectPtr& application) {
    Registry& reg = *services_.registry;
    std::size_t entries = 0;
    for (const HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        for (const std::string& progId : SubKeys(reg, root, kOutlookAddIns)) {
            const auto behavior = ReadNumber(reg, root, std::string(kOutlookAddIns) + "\\" + progId, "LoadBehavior");
            if (behavior != 3u) continue;
            ++entries;
            try {
                Connect(progId, application);
            } catch (const Err& err) {
                out_ << "Add-in " << progId << " was not loaded: " << err.description() << std::endl;
            }
        }
    }
    return entries;
}

void AddInManager::Connect(const std::string& progId, const com::ObjectPtr& application) {
    Registry& reg = *services_.registry;
    const auto clsid = ReadText(reg, HKEY_CLASSES_ROOT, progId + "\\Clsid");
    if (!clsid) throw Err(errnum::CannotCreateObject, "its class is not registered", progId);
    const auto path = ReadText(reg, HKEY_CLASSES_ROOT, "CLSID\\" + *clsid + "\\InprocServer32");
    if (!path) throw Err(errnum::CannotCreateObject, "its class has no library", progId);

    LoadedAddIn addIn{progId, loader_.Load(*path), nullptr};
    std::shared_ptr<com::ClassFactory> factory;
    if (const auto hr = addIn.library->DllGetClassObject(clsid->c_str(), &services_, &factory); hr != com::S_OK)
        throw Err(hr, "its library has no factory for it (" + com::HResultText(hr) + ")", progId);
    if (const auto hr = factory->CreateInstance(&addIn.object); hr != com::S_OK || !addIn.object)
        throw Err(hr, "its factory made nothing (" + com::HResultText(hr) + ")", progId);
    auto connect = std::dynamic_pointer_cast<addinhost::IDTExtensibility2>(addIn.object);
    if (!connect) throw Err(com::E_NOINTERFACE, "it is no add-in", progId);

    addinhost::CustomArray custom;
    const auto hr = connect->OnConnection(application, addinhost::ext_cm_Startup, nullptr, custom);
    out_ << "Loaded add-in " << progId << " from " << *path;
    if (hr != com::S_OK) out_ << " (its connection answered " << com::HResultText(hr) << ")";
    out_ << std::endl;
    addIns_.push_back(std::move(addIn));
}

void AddInManager::StartupComplete() {
    for (const auto& addIn : addIns_) {
        addinhost::CustomArray custom;
        if (auto connect = std::dynamic_pointer_cast<addinhost::IDTExtensibility2>(addIn.object))
            connect->OnStartupComplete(custom);
    }
}

void AddInManager::Disconnect() {
    for (const auto& addIn : addIns_) {
        addinhost::CustomArray custom;
        if (auto connect = std::dynamic_pointer_cast<addinhost::IDTExtensibility2>(addIn.object)) {
            connect->OnBeginShutdown(custom);
            connect->OnDisconnection(addinhost::ext_dm_HostShutdown, custom);
        }
    }
}

void AddInManager::Release() {
    // The objects go before their libraries; a library is let go of only when it says nothing of it lives.
    std::vector<std::shared_ptr<InProcLibrary>> libraries;
    for (auto& addIn : addIns_) libraries.push_back(std::move(addIn.library));
    addIns_.clear();
    for (auto& library : libraries) {
        if (library && library->DllCanUnloadNow() != com::S_OK)
            out_ << "Library " << library->path << " still has objects alive at shutdown" << std::endl;
    }
}

com::HRESULT AddInManager::Register(const std::string& libraryPath) {
    return loader_.Load(libraryPath)->DllRegisterServer(&services_);
}

com::HRESULT AddInManager::Unregister(const std::string& libraryPath) {
    return loader_.Load(libraryPath)->DllUnregisterServer(&services_);
}

}  // namespace pw::host
