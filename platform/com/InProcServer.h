// An in-process server as a host process loads it: what the process hands it, its class factories, and
// the signatures of its four exported entry points.
#pragma once

#include <memory>
#include <string>

#include "platform/com/HResult.h"
#include "platform/com/Object.h"
#include "platform/core/Clock.h"
#include "platform/forms/FormsRuntime.h"
#include "platform/launcher/Launcher.h"
#include "platform/registry/Registry.h"

namespace pw::com {

// The operating system's services as the host process holds them. A loaded library keeps no copy of its
// own: it reaches the registry, the desktop that answers message boxes, dialogs and forms, the clock, the
// screen, the way programs start and the temporary folder through what the host hands it here, so both
// sides share one of each. Everything must outlive the objects the library makes.
struct ProcessServices {
    std::shared_ptr<registry::Registry> registry;
    forms::Responder& desktop;
    const Clock& clock;
    forms::ScreenSize screen;
    std::shared_ptr<launcher::Launcher> launcher;
    std::string tempFolder;
};

// Makes instances of one class (IClassFactory). Never throws.
class ClassFactory {
public:
    virtual ~ClassFactory() = default;
    virtual HRESULT CreateInstance(ObjectPtr* object) noexcept = 0;
};

// The exported entry points, looked up by these names. None throws.
// Writes the library's classes and the host entries it needs into the registry, or removes them.
using DllRegisterServerFn = HRESULT (*)(const ProcessServices* services);
using DllUnregisterServerFn = HRESULT (*)(const ProcessServices* services);
// The factory of the class with this class id ("{...}"); CLASS_E_CLASSNOTAVAILABLE for another id.
using DllGetClassObjectFn = HRESULT (*)(const char* clsid, const ProcessServices* services,
                                        std::shared_ptr<ClassFactory>* factory);
// S_OK when no object of the library is alive any more, so that it may be unloaded; S_FALSE otherwise.
using DllCanUnloadNowFn = HRESULT (*)();

inline constexpr const char* kDllRegisterServer = "DllRegisterServer";
inline constexpr const char* kDllUnregisterServer = "DllUnregisterServer";
inline constexpr const char* kDllGetClassObject = "DllGetClassObject";
inline constexpr const char* kDllCanUnloadNow = "DllCanUnloadNow";

}  // namespace pw::com
