// What the add-in library's four exported entry points do: register and unregister it, hand out the
// factories of its classes, and tell whether anything it made is still alive.
#pragma once

#include <memory>
#include <string>

#include "platform/com/InProcServer.h"

namespace pw {

class AddInModule;

class InProcServer {
public:
    // `libraryPath` is the library's file, written into the registration; its folder is the add-in's own.
    explicit InProcServer(std::string libraryPath);

    com::HRESULT RegisterServer(const com::ProcessServices& services) noexcept;
    com::HRESULT UnregisterServer(const com::ProcessServices& services) noexcept;
    com::HRESULT GetClassObject(const std::string& clsid, const com::ProcessServices& services,
                                std::shared_ptr<com::ClassFactory>* factory) noexcept;
    com::HRESULT CanUnloadNow() const noexcept;

private:
    std::shared_ptr<AddInModule> Module(const com::ProcessServices& services);

    std::string libraryPath_;
    // The one composition while any object of the library lives; made again by the next object after.
    std::weak_ptr<AddInModule> module_;
    // Held by every factory and object handed out: alone here, nothing of the library is in use.
    std::shared_ptr<const bool> inUse_ = std::make_shared<const bool>(true);
};

}  // namespace pw
