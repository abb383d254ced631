#include "tests/support/ChildProgram.h"

#include <signal.h>

#include <cerrno>
#include <fstream>
#include <thread>

#include "tests/support/ScopedTempDir.h"

namespace pw::test {

std::string InstallArgvRecorder(const std::filesystem::path& folder, const std::string& name) {
    const auto target = folder / name;
    std::filesystem::copy_file(PW_ARGV_RECORDER, target, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::permissions(target, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
    return target.string();
}

std::optional<std::vector<std::string>> WaitForRecordedArgs(const std::filesystem::path& folder,
                                                           std::chrono::milliseconds timeout) {
    const auto file = folder / "argv.txt";
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!std::filesystem::exists(file)) {
        if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::vector<std::string> args;
    const std::string bytes = ReadAll(file);
    for (std::size_t start = 0; start < bytes.size();) {
        const auto end = bytes.find('\0', start);
        args.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    return args;
}

bool WaitUntilReaped(int pid, std::chrono::milliseconds timeout) {
    // A zombie still answers kill(pid, 0); only a reaped process gives ESRCH.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!(::kill(pid, 0) != 0 && errno == ESRCH)) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

bool WaitUntilEnded(int pid, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        if (!std::getline(stat, line)) return true;
        const auto close = line.rfind(')');
        if (close != std::string::npos && line.compare(close, 3, ") Z") == 0) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace pw::test
