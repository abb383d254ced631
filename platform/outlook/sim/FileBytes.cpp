#include "platform/outlook/sim/FileBytes.h"

#include "platform/files/FileErr.h"
#include "platform/files/SiblingFile.h"
#include "platform/outlook/sim/SimErrors.h"

namespace pw::outlook::sim {

void WriteFileBytes(const std::filesystem::path& file, std::string_view bytes) {
    files::SiblingFile written(file, [](int error, const std::filesystem::path& path) {
        return files::FileErrFromErrno(error, kOutlookSource, path);
    });
    written.Write(bytes);
    written.Replace();
}

}  // namespace pw::outlook::sim
