// The add-ins Outlook loads at its start: found through their add-in entries and class registration,
// made by their libraries' class factories, and told of the connection, start-up and shutdown.
#pragma once

#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/addinhost/Extensibility.h"
#include "platform/com/InProcServer.h"
#include "tools/outlookhost/InProcLibrary.h"

namespace pw::host {

struct LoadedAddIn {
    std::string progId;
    std::shared_ptr<InProcLibrary> library;
    com::ObjectPtr object;
};

class AddInManager {
public:
    // The services and the loader must outlive the manager.
    AddInManager(const com::ProcessServices& services, LibraryLoader& loader, std::ostream& out);

    // Loads every add-in whose entry has LoadBehavior 3 and connects it at start-up; one that cannot be
    // loaded is reported and skipped. The number of such entries, loaded or not.
    std::size_t ConnectAll(const com::ObjectPtr& application);
    void StartupComplete();
    // Begin-shutdown and disconnection for each.
    void Disconnect();
    // Lets go of them, then of their libraries.
    void Release();

    const std::vector<LoadedAddIn>& AddIns() const { return addIns_; }

    // What registering tools do with a library: its own registration entry point.
    com::HRESULT Register(const std::string& libraryPath);
    com::HRESULT Unregister(const std::string& libraryPath);

private:
    void Connect(const std::string& progId, const com::ObjectPtr& application);

    const com::ProcessServices& services_;
    LibraryLoader& loader_;
    std::ostream& out_;
    std::vector<LoadedAddIn> addIns_;
};

// Outlook's add-in entries, below HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE.
inline constexpr const char* kOutlookAddIns = "Software\\Microsoft\\Office\\Outlook\\Addins";

}  // namespace pw::host
