#include "processing/TemporaryFiles.h"

#include <filesystem>

#include "platform/core/IgnoreErr.h"
#include "platform/files/LiesInside.h"
#include "shared/FileModule.h"

namespace pw {

bool LiesInTemporaryFolder(SharedObjects& so, const std::string& path) {
    return files::LiesInside(path, TemporaryPath(so));
}

void DeleteFromTemporaryFolder(SharedObjects& so, const std::string& path) noexcept {
    IgnoreErr("delete from the temporary folder", [&] {
        if (!LiesInTemporaryFolder(so, path)) return;
        auto& fso = Fso(so);
        if (fso.FileExists(path)) fso.DeleteFile(path, true);
        else if (fso.FolderExists(path)) fso.DeleteFolder(path, true);
        // The per-export folders the file lay in go once nothing else is in them.
        std::error_code ec;
        for (auto folder = std::filesystem::path(path).parent_path();
             LiesInTemporaryFolder(so, folder.string()) && std::filesystem::remove(folder, ec);
             folder = folder.parent_path()) {
        }
    });
}

}  // namespace pw
