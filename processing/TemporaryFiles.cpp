#include "processing/TemporaryFiles.h"

#include <filesystem>
#include <utility>

#include "platform/core/Err.h"
#include "platform/core/IgnoreErr.h"
#include "platform/files/LiesInside.h"
#include "platform/files/PathStyle.h"
#include "processing/AttachmentMergers.h"
#include "shared/FileModule.h"
#include "shared/FileNames.h"

namespace pw {

namespace {
namespace fs = std::filesystem;

// How many names are drawn for a run folder before giving up.
constexpr int kFolderDraws = 100;
}  // namespace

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
        for (auto folder = fs::path(path).parent_path();
             LiesInTemporaryFolder(so, folder.string()) && fs::remove(folder, ec); folder = folder.parent_path()) {
        }
    });
}

std::string MakeRunFolder(ProcessRun& run, const std::string& ending) {
    auto& fso = Fso(run.so);
    const std::string temp = StripTrailingSlash(TemporaryPath(run.so));
    for (int draw = 0; draw < kFolderDraws; ++draw) {
        const std::string folder =
            files::PathJoin(temp, std::to_string(RandomNumber(run.so, 1000000, 9999999)) + ending);
        try {
            // Made here, so the folder is the run's own: a name another run holds is drawn again.
            fso.CreateFolder(folder);
        } catch (const Err& err) {
            if (err.number() == errnum::FileAlreadyExists) continue;
            throw;
        }
        run.runTemporaries.push_back(folder);
        return folder;
    }
    throw Err(errnum::FileAlreadyExists, "No free name for a working folder in " + temp, run.so.identity.shortTitle);
}

void RemoveRunTemporaries(ProcessRun& run) noexcept {
    for (const std::string& path : std::exchange(run.runTemporaries, {})) {
        IgnoreErr("remove a temporary of the run", [&] {
            if (!LiesInTemporaryFolder(run.so, path)) return;
            std::error_code ec;
            if (!fs::is_directory(fs::symlink_status(path, ec))) {
                if (!ReadByAttachmentMerger(run, path)) fs::remove(path, ec);
                return;
            }
            for (const auto& entry : fs::directory_iterator(path)) {
                if (!ReadByAttachmentMerger(run, entry.path().string())) fs::remove_all(entry.path(), ec);
            }
            // Only once empty: what a merger still reads keeps its folder until the merger removes it.
            fs::remove(path, ec);
        });
    }
}

}  // namespace pw
