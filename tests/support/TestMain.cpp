// The test programs' main: a run works in a temporary folder of its own, and fails when it leaves
// anything there, naming what it left; the folder goes either way.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstddef>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Everything below the folder, files and folders alike, as paths relative to it.
std::vector<std::string> LeftIn(const fs::path& folder) {
    std::vector<std::string> left;
    std::error_code error;
    for (fs::recursive_directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
        left.push_back(fs::relative(entry->path(), folder).string());
    return left;
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Under the folder the run was given, so that whoever gave it finds what a killed run left.
    std::string pattern = (fs::temp_directory_path() / "pw-run-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::cerr << "cannot make the run's temporary folder " << pattern << "\n";
        return 1;
    }
    const fs::path folder = pattern;
    ::setenv("TMPDIR", folder.c_str(), 1);

    int result = RUN_ALL_TESTS();

    const std::vector<std::string> left = LeftIn(folder);
    if (!left.empty()) {
        std::cerr << "The tests left " << left.size() << " entries in their temporary folder " << folder.string()
                  << ":\n";
        constexpr std::size_t kShown = 20;
        for (std::size_t i = 0; i < left.size() && i < kShown; ++i) std::cerr << "  " << left[i] << "\n";
        if (left.size() > kShown) std::cerr << "  ...\n";
        result = 1;
    }
    std::error_code error;
    fs::remove_all(folder, error);
    if (error) {
        std::cerr << "cannot remove the run's temporary folder " << folder.string() << ": " << error.message() << "\n";
        result = 1;
    }
    return result;
}
