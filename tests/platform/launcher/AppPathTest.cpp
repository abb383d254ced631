#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/launcher/AppPath.h"

namespace pw::launcher {
namespace {

TEST(AppPathTest, InAProgramItIsTheProgramsFolder) {
    EXPECT_EQ(AppPath(), std::filesystem::read_symlink("/proc/self/exe").parent_path().string());
}

TEST(AppPathTest, InALibraryItIsTheLibrarysFolder) {
    void* library = ::dlopen(PW_APPPATH_PROBE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << ::dlerror();
    auto probe = reinterpret_cast<const char* (*)()>(::dlsym(library, "ProbeAppPath"));
    ASSERT_NE(probe, nullptr);
    const std::string expected = std::filesystem::canonical(PW_APPPATH_PROBE).parent_path().string();
    EXPECT_EQ(probe(), expected);
    EXPECT_NE(expected, AppPath());
    ::dlclose(library);
}

}  // namespace
}  // namespace pw::launcher
