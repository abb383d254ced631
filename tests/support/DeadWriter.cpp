#include "tests/support/DeadWriter.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "platform/files/ReplaceLock.h"
#include "tests/support/ScopedTempDir.h"

namespace pw::test {

std::filesystem::path LeaveWhatADeadWriterLeaves(const std::filesystem::path& privateFolder,
                                                 const std::filesystem::path& target) {
    const std::filesystem::path hidden = target.parent_path() / ("." + target.filename().string() + ".0123abcd.part");
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        try {
            files::ReplaceLock lock(privateFolder, target, [](int error, const std::filesystem::path&) {
                return Err(error, "cannot lock");
            });
            WriteAll(hidden, "%PDF-1.4 half written");
            lock.Note(hidden);
            // Ends as a killed process does: no destructor runs, the lock is only let go.
            ::_exit(0);
        } catch (...) {
            ::_exit(1);
        }
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("the writer did not get to write");
    return hidden;
}

}  // namespace pw::test
