/*
 * Serves the library's classes to the host. Registration writes or removes the add-in's entries.
 * GetClassObject hands out a factory only for the exporter class, and each factory's
 * CreateInstance makes an exporter bound to the shared composition. That composition lives while
 * any exporter does and is made anew by the next one after. An in-use mark held by the server,
 * every factory and every object lets CanUnloadNow answer from its count, and every entry point
 * turns exceptions into an HRESULT.
 */
#include "addin/InProcServer.h"

#include <filesystem>
#include <utility>

#include "addin/AddInModule.h"
#include "addin/QLXFileExporter.h"
#include "addin/Registration.h"
#include "platform/core/Unicode.h"

namespace pw {

namespace {

// An object of the library keeps the composition it works in, and the library's in-use mark, alive.
template <class T>
com::ObjectPtr Bound(std::shared_ptr<T> object, std::shared_ptr<AddInModule> module, std::shared_ptr<const bool> inUse) {
    // Members are destroyed in reverse order: the object, then the composition, then the in-use
    // mark, so the library reports itself unloadable only after both are gone.
    struct Holder {
        std::shared_ptr<const bool> inUse;
        std::shared_ptr<AddInModule> module;
        std::shared_ptr<T> object;  // goes first: its termination still uses the composition
    };
    auto holder = std::make_shared<Holder>(Holder{std::move(inUse), std::move(module), object});
    return com::ObjectPtr(holder, static_cast<com::Object*>(object.get()));
}

class ConnectClassFactory final : public com::ClassFactory {
public:
    ConnectClassFactory(std::function<std::shared_ptr<AddInModule>()> module, std::shared_ptr<const bool> inUse)
        : module_(std::move(module)), inUse_(std::move(inUse)) {}

    com::HRESULT CreateInstance(com::ObjectPtr* object) noexcept override {
        // A null out-pointer is refused, and on any exception *object is left as it was, since it
        // is assigned last.
        if (!object) return com::E_POINTER;
        try {
            auto module = module_();
            auto exporter = std::make_shared<QLXFileExporter>(module->addin());
            *object = Bound(std::move(exporter), std::move(module), inUse_);
            return com::S_OK;
        } catch (...) {
            return com::E_FAIL;
        }
    }

private:
    std::function<std::shared_ptr<AddInModule>()> module_;
    std::shared_ptr<const bool> inUse_;
};

const ClassRegistration* FindClass(const std::string& clsid) {
    for (const ClassRegistration& entry : kAddInClasses) {
        if (TextEqual(entry.clsid, clsid)) return &entry;
    }
    return nullptr;
}

}  // namespace

InProcServer::InProcServer(std::string libraryPath) : libraryPath_(std::move(libraryPath)) {}

com::HRESULT InProcServer::RegisterServer(const com::ProcessServices& services) noexcept {
    try {
        // Checked before anything is written: a missing registry gives E_POINTER.
        if (!services.registry) return com::E_POINTER;
        RegisterAddIn(*services.registry, libraryPath_);
        return com::S_OK;
    } catch (...) {
        return com::SELFREG_E_CLASS;
    }
}

com::HRESULT InProcServer::UnregisterServer(const com::ProcessServices& services) noexcept {
    try {
        if (!services.registry) return com::E_POINTER;
        UnregisterAddIn(*services.registry);
        return com::S_OK;
    } catch (...) {
        return com::SELFREG_E_CLASS;
    }
}

com::HRESULT InProcServer::GetClassObject(const std::string& clsid, const com::ProcessServices& services,
                                          std::shared_ptr<com::ClassFactory>* factory) noexcept {
    if (!factory) return com::E_POINTER;
    try {
        const ClassRegistration* entry = FindClass(clsid);
        // Other registered classes and unknown ids get CLASS_E_CLASSNOTAVAILABLE.
        if (!entry || std::string(entry->name) != "QLXFileExporter") return com::CLASS_E_CLASSNOTAVAILABLE;
        // Copied: the factory may outlive the caller's record of the services.
        auto module = [this, services] { return Module(services); };
        *factory = std::make_shared<ConnectClassFactory>(std::move(module), inUse_);
        return com::S_OK;
    } catch (...) {
        return com::E_FAIL;
    }
}

// A count of 1 means only this member holds the mark; one factory and one live object make it 3,
// which gives S_FALSE.
com::HRESULT InProcServer::CanUnloadNow() const noexcept { return inUse_.use_count() == 1 ? com::S_OK : com::S_FALSE; }

std::shared_ptr<AddInModule> InProcServer::Module(const com::ProcessServices& services) {
    // Reuses the living composition; otherwise it builds one for the library's folder and keeps it
    // only weakly.
    if (auto module = module_.lock()) return module;
    auto module = std::make_shared<AddInModule>(services, std::filesystem::path(libraryPath_).parent_path().string());
    module_ = module;
    return module;
}

}  // namespace pw
