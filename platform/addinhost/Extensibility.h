// Stands in for the Office add-in host interface: the events a connected add-in receives (IDTExtensibility2).
#pragma once

#include <vector>

#include "platform/com/Dispatch.h"
#include "platform/com/HResult.h"
#include "platform/com/Object.h"

namespace pw::addinhost {

// How the add-in was connected, with the platform's numbers.
enum ext_ConnectMode : int { ext_cm_AfterStartup = 0, ext_cm_Startup = 1, ext_cm_External = 2, ext_cm_CommandLine = 3 };
// Why it is being disconnected.
enum ext_DisconnectMode : int { ext_dm_HostShutdown = 0, ext_dm_UserClosed = 1 };

using CustomArray = std::vector<com::DispValue>;

// The host calls these on its one user-interface thread; none throws.
class IDTExtensibility2 {
public:
    virtual ~IDTExtensibility2() = default;
    virtual com::HRESULT OnConnection(const com::ObjectPtr& Application, ext_ConnectMode ConnectMode,
                                      const com::ObjectPtr& AddInInst, CustomArray& custom) noexcept = 0;
    virtual com::HRESULT OnDisconnection(ext_DisconnectMode RemoveMode, CustomArray& custom) noexcept = 0;
    virtual com::HRESULT OnAddInsUpdate(CustomArray& custom) noexcept = 0;
    virtual com::HRESULT OnStartupComplete(CustomArray& custom) noexcept = 0;
    virtual com::HRESULT OnBeginShutdown(CustomArray& custom) noexcept = 0;
};

}  // namespace pw::addinhost
