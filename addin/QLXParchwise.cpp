// QLXParchwise.so, the add-in library Outlook loads: its four exported entry points and nothing else.
#include <dlfcn.h>

#include <filesystem>
#include <string>

#include "addin/InProcServer.h"

#define PW_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// The library's own file, found from one of its functions.
std::string LibraryPath() {
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&LibraryPath), &info) == 0 || !info.dli_fname) return {};
    std::error_code ec;
    const auto path = std::filesystem::canonical(info.dli_fname, ec);
    return ec ? std::string(info.dli_fname) : path.string();
}

pw::InProcServer& Server() {
    static pw::InProcServer server(LibraryPath());
    return server;
}

}  // namespace

PW_EXPORT pw::com::HRESULT DllRegisterServer(const pw::com::ProcessServices* services) {
    return services ? Server().RegisterServer(*services) : pw::com::E_POINTER;
}

PW_EXPORT pw::com::HRESULT DllUnregisterServer(const pw::com::ProcessServices* services) {
    return services ? Server().UnregisterServer(*services) : pw::com::E_POINTER;
}

PW_EXPORT pw::com::HRESULT DllGetClassObject(const char* clsid, const pw::com::ProcessServices* services,
                                             std::shared_ptr<pw::com::ClassFactory>* factory) {
    if (!clsid || !services) return pw::com::E_POINTER;
    return Server().GetClassObject(clsid, *services, factory);
}

PW_EXPORT pw::com::HRESULT DllCanUnloadNow() { return Server().CanUnloadNow(); }
