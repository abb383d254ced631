#include "bench/ProcFs.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string_view>

namespace pw::bench {

namespace {

// Plain system calls: a watch reads these every few milliseconds.
std::string ReadProcEntry(const std::string& path) {
    std::string text;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return text;
    char buffer[4096];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(got));
    ::close(fd);
    return text;
}

bool CommandLineMentions(pid_t pid, const std::string& text) {
    return ProcEntry(pid, "cmdline").find(text) != std::string::npos;
}

// The fields of /proc/<pid>/stat after the command's closing parenthesis, from field 3 (state) on.
std::vector<std::string> StatFields(pid_t pid) {
    const std::string stat = ProcEntry(pid, "stat");
    const auto close = stat.rfind(')');
    std::vector<std::string> fields;
    if (close == std::string::npos) return fields;
    std::istringstream rest(stat.substr(close + 1));
    for (std::string field; rest >> field;) fields.push_back(field);
    return fields;
}

}  // namespace

std::string LoadAverage() {
    const std::string text = ReadProcEntry("/proc/loadavg");
    return text.substr(0, text.find(' ', text.find(' ', text.find(' ') + 1) + 1));
}

long PeakMemoryKb(pid_t pid) {
    const std::string status = ProcEntry(pid, "status");
    const auto at = status.find("\nVmHWM:");
    return at == std::string::npos ? 0 : std::stol(status.substr(at + 7));
}

long PeakMemoryOfProcessesMentioning(const std::string& text) {
    long peak = 0;
    for (pid_t pid : ProcessIds())
        if (CommandLineMentions(pid, text)) peak = std::max(peak, PeakMemoryKb(pid));
    return peak;
}

double CpuMsOfProcessesMentioning(const std::string& text) {
    double ticks = 0;
    for (pid_t pid : ProcessIds()) {
        if (!CommandLineMentions(pid, text)) continue;
        // Counted from field 3 (state): utime is field 14, stime field 15.
        const std::vector<std::string> fields = StatFields(pid);
        if (fields.size() >= 13) ticks += std::stod(fields[11]) + std::stod(fields[12]);
    }
    return ticks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double OwnCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_usec) / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

std::vector<pid_t> ProcessIds() {
    std::vector<pid_t> ids;
    std::unique_ptr<DIR, int (*)(DIR*)> proc(::opendir("/proc"), ::closedir);
    if (!proc) return ids;
    while (const dirent* entry = ::readdir(proc.get())) {
        const std::string_view name = entry->d_name;
        if (!name.empty() && name.find_first_not_of("0123456789") == std::string_view::npos)
            ids.push_back(static_cast<pid_t>(std::stol(std::string(name))));
    }
    return ids;
}

std::string ProcEntry(pid_t pid, const char* name) { return ReadProcEntry("/proc/" + std::to_string(pid) + "/" + name); }

}  // namespace pw::bench
