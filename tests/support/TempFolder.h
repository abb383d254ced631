// A fresh folder under the temporary folder, removed with everything in it at the end of the test.
#pragma once

#include <filesystem>

namespace pw::test {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace pw::test
