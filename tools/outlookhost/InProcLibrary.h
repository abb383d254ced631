// An in-process server as the host holds it: its four entry points, and the loaded file behind them.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/com/InProcServer.h"

namespace pw::host {

struct InProcLibrary {
    std::string path;
    std::function<com::HRESULT(const com::ProcessServices*)> DllRegisterServer;
    std::function<com::HRESULT(const com::ProcessServices*)> DllUnregisterServer;
    std::function<com::HRESULT(const char*, const com::ProcessServices*, std::shared_ptr<com::ClassFactory>*)>
        DllGetClassObject;
    std::function<com::HRESULT()> DllCanUnloadNow;
    // Keeps the loaded file while the entry points are in use.
    std::shared_ptr<void> handle;
};

// Finds a library's entry points from its path; raises pw::Err with the loader's message when it cannot.
class LibraryLoader {
public:
    virtual ~LibraryLoader() = default;
    virtual std::shared_ptr<InProcLibrary> Load(const std::string& path) = 0;
};

// The dynamic loader: symbols are resolved at load, the library's own symbols stay its own, and the
// file stays mapped until the process ends (the host holds event handlers of the library to its end).
std::unique_ptr<LibraryLoader> MakeDynamicLoader();

}  // namespace pw::host
