#include "tools/outlookhost/InProcLibrary.h"

#include <dlfcn.h>

#include "platform/core/Err.h"

namespace pw::host {

namespace {

class DynamicLoader final : public LibraryLoader {
public:
    std::shared_ptr<InProcLibrary> Load(const std::string& path) override {
        void* raw = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (!raw) throw Err(errnum::FileNotFound, Message("cannot load"), path);
        std::shared_ptr<void> handle(raw, [](void* h) { ::dlclose(h); });
        auto library = std::make_shared<InProcLibrary>();
        library->path = path;
        library->handle = handle;
        library->DllRegisterServer = Symbol<com::DllRegisterServerFn>(raw, com::kDllRegisterServer, path);
        library->DllUnregisterServer = Symbol<com::DllUnregisterServerFn>(raw, com::kDllUnregisterServer, path);
        library->DllGetClassObject = Symbol<com::DllGetClassObjectFn>(raw, com::kDllGetClassObject, path);
        library->DllCanUnloadNow = Symbol<com::DllCanUnloadNowFn>(raw, com::kDllCanUnloadNow, path);
        return library;
    }

private:
    static std::string Message(const char* what) {
        const char* error = ::dlerror();
        return std::string(what) + (error ? std::string(": ") + error : std::string());
    }

    template <class Fn>
    static Fn Symbol(void* handle, const char* name, const std::string& path) {
        void* symbol = ::dlsym(handle, name);
        if (!symbol) throw Err(errnum::ObjectDoesNotSupport, Message("no entry point") + " " + name, path);
        return reinterpret_cast<Fn>(symbol);
    }
};

}  // namespace

std::unique_ptr<LibraryLoader> MakeDynamicLoader() { return std::make_unique<DynamicLoader>(); }

}  // namespace pw::host
