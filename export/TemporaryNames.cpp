#include "export/TemporaryNames.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "export/FileSystem.h"
#include "platform/core/Err.h"
#include "platform/core/IgnoreErr.h"
#include "platform/files/PathStyle.h"
#include "shared/FileNames.h"

namespace pw {

namespace {

Err NoFreeName(const std::string& folder) {
    return Err(errnum::FileAlreadyExists, "No free temporary name in " + folder, "Parchwise");
}

std::int32_t DrawFree(SharedObjects& so, const std::string& folder, std::int32_t lower, std::int32_t upper,
                      std::span<const std::string_view> endings) {
    auto& fso = FileSystem(so);
    for (int draw = 0; draw < kMaxNameDraws; ++draw) {
        const std::int32_t number = RandomNumber(so, lower, upper);
        const std::string stem = files::PathJoin(folder, std::to_string(number));
        bool free = true;
        for (auto ending : endings) {
            const std::string path = stem + std::string(ending);
            free = free && !fso.FileExists(path) && !fso.FolderExists(path);
        }
        if (free) return number;
    }
    throw NoFreeName(folder);
}

}  // namespace

std::int32_t DrawFreeNumber(SharedObjects& so, const std::string& folder, std::int32_t lower, std::int32_t upper,
                            std::initializer_list<std::string_view> endings) {
    return DrawFree(so, folder, lower, upper, std::span(endings.begin(), endings.size()));
}

std::int32_t DrawFreeStem(SharedObjects& so, const std::string& folder, const std::string& prefix, std::int32_t lower,
                          std::int32_t upper) {
    auto& fso = FileSystem(so);
    const std::vector<std::string> files = fso.FolderExists(folder) ? fso.GetFolderFiles(folder) : std::vector<std::string>();
    for (int draw = 0; draw < kMaxNameDraws; ++draw) {
        const std::int32_t number = RandomNumber(so, lower, upper);
        const std::string stem = prefix + std::to_string(number);
        const bool taken = std::any_of(files.begin(), files.end(), [&](const std::string& file) {
            return GetFileNameFromPath(file).starts_with(stem);
        });
        if (!taken) return number;
    }
    throw NoFreeName(folder);
}

std::string ClaimTemporaryFile(SharedObjects& so, const std::string& folder, std::int32_t lower, std::int32_t upper,
                               const std::string& ending, std::initializer_list<std::string_view> besides) {
    std::vector<std::string_view> endings{ending};
    endings.insert(endings.end(), besides.begin(), besides.end());
    for (int draw = 0; draw < kMaxNameDraws; ++draw) {
        const std::string path =
            files::PathJoin(folder, std::to_string(DrawFree(so, folder, lower, upper, endings)) + ending);
        // Another export may have taken the name since it was found free: then draw again.
        if (CreateFileExclusively(so, path)) return path;
    }
    throw NoFreeName(folder);
}

std::string ClaimTemporaryFolder(SharedObjects& so, const std::string& folder, std::int32_t lower, std::int32_t upper,
                                 const std::string& ending) {
    const std::string_view endings[] = {ending};
    for (int draw = 0; draw < kMaxNameDraws; ++draw) {
        const std::string path = files::PathJoin(folder, std::to_string(DrawFree(so, folder, lower, upper, endings)) + ending);
        try {
            FileSystem(so).CreateFolder(path);
            return path;
        } catch (const Err& err) {
            // Another export took the name since it was found free: draw again.
            if (err.number() != errnum::FileAlreadyExists) throw;
        }
    }
    throw NoFreeName(folder);
}

bool CreateFileExclusively(SharedObjects& so, const std::string& path) {
    return IgnoreErr("create exclusively", [&] { FileSystem(so).CreateTextFile(path, false)->Close(); });
}

}  // namespace pw
