#include "platform/launcher/ProcessTree.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <system_error>

namespace pw::launcher {

namespace {

namespace fs = std::filesystem;

struct Stat {
    char state = '?';
    std::uint64_t processorTime = 0;  // its own and that of its children it has waited for
};

fs::path ProcPath(pid_t pid) { return fs::path("/proc") / std::to_string(pid); }

std::optional<Stat> ReadStat(pid_t pid) {
    std::ifstream in(ProcPath(pid) / "stat");
    std::string line;
    if (!std::getline(in, line)) return std::nullopt;
    // The name in parentheses may hold blanks: the fields are counted after its closing one, from
    // field 3 (the state) on; fields 14 to 17 are utime, stime, cutime and cstime.
    const auto close = line.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    std::istringstream fields(line.substr(close + 1));
    Stat stat;
    std::string field;
    for (int number = 3; number <= 17 && fields >> field; ++number) {
        if (number == 3) stat.state = field.empty() ? '?' : field.front();
        if (number < 14) continue;
        std::uint64_t ticks = 0;
        std::from_chars(field.data(), field.data() + field.size(), ticks);
        stat.processorTime += ticks;
    }
    return stat;
}

// Bytes handed to write calls; 0 when the system keeps no count or does not show it.
std::uint64_t BytesWritten(pid_t pid) {
    std::ifstream in(ProcPath(pid) / "io");
    std::string name;
    std::uint64_t value = 0;
    while (in >> name >> value) {
        if (name == "wchar:") return value;
    }
    return 0;
}

std::vector<pid_t> Children(pid_t pid) {
    std::vector<pid_t> children;
    std::error_code error;
    for (fs::directory_iterator it(ProcPath(pid) / "task", error), end; !error && it != end; it.increment(error)) {
        std::ifstream in(it->path() / "children");
        for (pid_t child = 0; in >> child;) children.push_back(child);
    }
    return children;
}

// Who holds and who waits for each file lock of the system, by the lock's number in /proc/locks.
struct Locks {
    std::multimap<long, pid_t> holders;
    std::multimap<pid_t, long> waits;  // by the waiting process
};

// Lines read "1: FLOCK  ADVISORY  WRITE 1234 fe:00:5678 0 EOF", a waiter's with "->" after the number.
Locks ReadLocks() {
    Locks locks;
    std::ifstream in("/proc/locks");
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string number, kind, mode, access;
        long id = 0;
        pid_t pid = 0;
        if (!(fields >> number) || number.empty() || number.back() != ':') continue;
        std::from_chars(number.data(), number.data() + number.size() - 1, id);
        if (!(fields >> kind)) continue;
        const bool waiting = kind == "->";
        if (waiting && !(fields >> kind)) continue;
        if (!(fields >> mode >> access >> pid) || pid <= 0) continue;
        if (waiting) locks.waits.emplace(pid, id);
        else locks.holders.emplace(id, pid);
    }
    return locks;
}

}  // namespace

std::vector<pid_t> ProcessTree(pid_t pid) {
    std::vector<pid_t> tree;
    std::set<pid_t> seen;
    std::vector<pid_t> pending{pid};
    while (!pending.empty()) {
        const pid_t next = pending.back();
        pending.pop_back();
        if (!seen.insert(next).second || !ReadStat(next)) continue;
        tree.push_back(next);
        for (const pid_t child : Children(next)) pending.push_back(child);
    }
    return tree;
}

std::optional<ProgramActivity> TreeActivity(pid_t pid) {
    const auto root = ReadStat(pid);
    if (!root || root->state == 'Z') return std::nullopt;
    const Locks locks = ReadLocks();
    ProgramActivity activity;
    std::set<pid_t> counted;
    std::vector<pid_t> pending{pid};
    while (!pending.empty()) {
        const pid_t next = pending.back();
        pending.pop_back();
        if (counted.contains(next)) continue;
        for (const pid_t member : ProcessTree(next)) {
            if (!counted.insert(member).second) continue;
            const auto stat = ReadStat(member);
            if (!stat) continue;
            activity.processorTime += stat->processorTime;
            activity.bytesWritten += BytesWritten(member);
            activity.waitsForDisk = activity.waitsForDisk || stat->state == 'D';
            // The holder of a lock the member waits for works on its behalf.
            const auto [first, last] = locks.waits.equal_range(member);
            for (auto wait = first; wait != last; ++wait) {
                const auto [holder, end] = locks.holders.equal_range(wait->second);
                for (auto it = holder; it != end; ++it) pending.push_back(it->second);
            }
        }
    }
    return activity;
}

}  // namespace pw::launcher
