// The pictures a page may show: those in its own folder beside it and those it carries inside itself.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pw::office {

class PictureScope {
public:
    // The folder beside `page` named after it without its extension, followed by "_files", where the
    // page's pictures are saved with it.
    explicit PictureScope(const std::filesystem::path& page);

    // The address as the office is to be given it when it names a picture the page may show: a data:
    // address as it is; a file inside the folder, after links are followed, as its file: address
    // (a relative address is read from `base`). Nothing for every other address, local or remote.
    std::optional<std::string> Admit(std::string_view address, const std::filesystem::path& base) const;
    // The file a file: or relative address names when it lies inside the folder, links followed.
    std::optional<std::filesystem::path> FileInside(std::string_view address, const std::filesystem::path& base) const;

    const std::filesystem::path& pageFolder() const noexcept { return pageFolder_; }

private:
    std::filesystem::path pageFolder_;
    std::filesystem::path folder_;  // links followed
};

}  // namespace pw::office
