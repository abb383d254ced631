#include "tests/integration/support/ProcessTable.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace pw::test {

namespace fs = std::filesystem;

namespace {

// The empty text for a process that ended while it was being read (the read fails with ESRCH).
std::string ReadProcFile(const fs::path& file) {
    try {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure&) {
        return {};
    }
}

}  // namespace

std::vector<LiveProcess> LiveProcesses() {
    std::vector<LiveProcess> found;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        // The state follows the command name, which is in parentheses and may hold any character.
        const std::string stat = ReadProcFile(entry.path() / "stat");
        const auto close = stat.rfind(')');
        if (close == std::string::npos || (stat.size() > close + 2 && stat[close + 2] == 'Z')) continue;
        LiveProcess process{static_cast<pid_t>(std::stoi(name)), {}};
        std::istringstream parts(ReadProcFile(entry.path() / "cmdline"));
        for (std::string argument; std::getline(parts, argument, '\0');) process.arguments.push_back(argument);
        found.push_back(std::move(process));
    }
    return found;
}

std::vector<pid_t> ProcessesMentioning(const std::string& text) {
    std::vector<pid_t> found;
    for (const LiveProcess& process : LiveProcesses()) {
        for (const std::string& argument : process.arguments) {
            if (argument.find(text) == std::string::npos) continue;
            found.push_back(process.pid);
            break;
        }
    }
    return found;
}

std::set<std::string> OfficeProfilesUnder(const fs::path& root) {
    const std::string marker = "-env:UserInstallation=file://" + root.string() + "/";
    std::set<std::string> profiles;
    for (const LiveProcess& process : LiveProcesses()) {
        for (const std::string& argument : process.arguments)
            if (argument.rfind(marker, 0) == 0) profiles.insert(argument);
    }
    return profiles;
}

}  // namespace pw::test
