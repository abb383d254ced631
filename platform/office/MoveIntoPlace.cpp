#include "platform/office/MoveIntoPlace.h"

#include <unistd.h>

#include <string>

#include "platform/files/SiblingFile.h"
#include "platform/office/WordErrors.h"

namespace pw::word {

namespace fs = std::filesystem;

namespace {
Err SaveFailure(int error, const fs::path& file) { return WordErrFromErrno(WordStep::Save, error, file.string()); }
}  // namespace

void MoveIntoPlace(const fs::path& staged, const fs::path& target, files::DiskWrites& disk) {
    const files::WriteFailure fail = SaveFailure;
    // Copied rather than renamed: the office never synced its file, which may lie on another file
    // system, and a rename would replace a link to the document and the document's permissions.
    files::SiblingFile file(target, fail, disk);
    file.WriteContentsOf(staged);
    file.Replace();
    // The staged file is the layer's own; one left behind goes with its stage.
    ::unlink(staged.c_str());
}

void WriteIntoPlace(const fs::path& target, const std::function<void(const fs::path&)>& write, files::DiskWrites& disk) {
    files::SiblingFile file(target, SaveFailure, disk);
    write(file.path());
    file.Adopt();
    file.Replace();
}

}  // namespace pw::word
