/*
 * Stores delivered message bytes as a new .eml file in a folder. The bytes first go into a hidden
 * temporary file, the subject read back from it gives the name's stem, and the file is hard-linked
 * under the first free numbered name. HiddenDraft removes the temporary name when it goes out of
 * scope, on success or failure, so only the linked name remains.
 */
#include "platform/outlook/sim/Delivery.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#include "platform/outlook/sim/EmlReader.h"
#include "platform/outlook/sim/EmlWriter.h"
#include "platform/outlook/sim/FileBytes.h"
#include "platform/outlook/sim/SimErrors.h"

namespace pw::outlook::sim {

namespace {

namespace fs = std::filesystem;

// Names tried are stem.eml, then stem (2).eml up to stem (10000).eml; past that the delivery
// fails.
constexpr int kMaxNumberedNames = 10000;

// A hidden file beside the final one: folders skip names beginning with a point.
class HiddenDraft {
public:
    explicit HiddenDraft(const fs::path& directory) {
        std::string pattern = (directory / ".incoming.XXXXXX").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        // mkostemp replaces the XXXXXX in place with a unique suffix and creates the file
        // exclusively. O_CLOEXEC keeps the descriptor out of child processes.
        const int fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0) throw OperationFailed("Cannot write into " + directory.string() + ": " + std::strerror(errno));
        ::fchmod(fd, 0644);
        ::close(fd);
        path_ = name.data();
    }
    ~HiddenDraft() {
        std::error_code ignored;
        fs::remove(path_, ignored);
    }
    HiddenDraft(const HiddenDraft&) = delete;
    HiddenDraft& operator=(const HiddenDraft&) = delete;

    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

}  // namespace

fs::path StoreDeliveredMail(std::string_view message, const fs::path& directory) {
    std::error_code error;
    // A directory that already exists is no error here.
    fs::create_directories(directory, error);
    if (error) throw OperationFailed("Cannot create " + directory.string() + ": " + error.message());

    const HiddenDraft draft(directory);
    WriteFileBytes(draft.path(), message);
    // The subject is read back from the written file, so the name follows the message as parsed.
    const std::string stem = FileStemFor(ReadEml(draft.path()).subject);
    for (int number = 1; number <= kMaxNumberedNames; ++number) {
        const fs::path path =
            directory / (number == 1 ? stem + ".eml" : stem + " (" + std::to_string(number) + ").eml");
        // link() fails on an existing name, so no file is ever replaced, and the name appears complete.
        if (::link(draft.path().c_str(), path.c_str()) == 0) return path;
        // Any error other than an existing name stops the search at once.
        if (errno != EEXIST) throw OperationFailed("Cannot write " + path.string() + ": " + std::strerror(errno));
    }
    throw OperationFailed("Too many files named " + stem + " in " + directory.string());
}

}  // namespace pw::outlook::sim
