#include "platform/launcher/AppPath.h"

#include <dlfcn.h>
#include <link.h>

#include <filesystem>

namespace pw::launcher {

std::string AppPath() {
    namespace fs = std::filesystem;
    std::error_code ec;
    Dl_info info{};
    link_map* module = nullptr;
    // The program itself heads the loader's list of modules; a library has one before it.
    if (::dladdr1(reinterpret_cast<void*>(&AppPath), &info, reinterpret_cast<void**>(&module), RTLD_DL_LINKMAP) != 0 &&
        module && module->l_prev && info.dli_fname && *info.dli_fname) {
        const fs::path library = fs::canonical(info.dli_fname, ec);
        if (!ec) return library.parent_path().string();
    }
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : program.parent_path().string();
}

}  // namespace pw::launcher
