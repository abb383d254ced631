#include "platform/office/MoveIntoPlace.h"

#include <cerrno>
#include <random>
#include <string>
#include <system_error>

#include "platform/office/WordErrors.h"

namespace pw::word {

namespace {
namespace fs = std::filesystem;

// Another file system: copy beside the target under a short name of ours, then rename, so that a
// failed copy never leaves a half-written file under the caller's name.
void CopyIntoPlace(const fs::path& staged, const fs::path& target, std::error_code& ec) {
    std::random_device random;
    const fs::path part = target.parent_path() / (".pw-" + std::to_string(random()) + ".part");
    fs::copy_file(staged, part, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::rename(part, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(part, ignored);
    }
}
}  // namespace

void MoveIntoPlace(const fs::path& staged, const fs::path& target) {
    std::error_code ec;
    fs::rename(staged, target, ec);
    if (ec.value() == EXDEV) {
        ec.clear();
        CopyIntoPlace(staged, target, ec);
    }
    if (ec) throw WordErrFromErrno(WordStep::Save, ec.value(), target.string());
}

}  // namespace pw::word
