#include "tools/sheafbinder/TemporaryFiles.h"

#include "platform/core/IgnoreErr.h"
#include "platform/files/LiesInside.h"

namespace pw::sheafbinder {

void DeleteTemporaries(const std::vector<std::filesystem::path>& files, const std::string& temporaryFolder) noexcept {
    if (temporaryFolder.empty()) return;
    for (const std::filesystem::path& file : files) {
        // A file that cannot be deleted stays; the next does not depend on it.
        IgnoreErr("delete a merged temporary", [&] {
            if (!files::LiesInside(file.string(), temporaryFolder)) return;
            std::error_code ec;
            std::filesystem::remove(file, ec);
            // The per-export folders the file lay in go once nothing else is in them.
            for (auto folder = file.parent_path();
                 files::LiesInside(folder.string(), temporaryFolder) && std::filesystem::remove(folder, ec);
                 folder = folder.parent_path()) {
            }
        });
    }
}

}  // namespace pw::sheafbinder
