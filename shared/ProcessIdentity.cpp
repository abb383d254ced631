#include "shared/ProcessIdentity.h"

#include <fstream>
#include <sstream>

namespace pw {

std::optional<std::string> ProcessStartTime(pid_t pid) {
    if (pid <= 0) return std::nullopt;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return std::nullopt;
    // The name in parentheses may hold blanks: the fields are counted after its closing one.
    const auto close = line.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    std::istringstream fields(line.substr(close + 1));
    std::string field;
    // Field 22 is the start time; the text after ")" begins with field 3, the state.
    for (int number = 3; number <= 22; ++number) {
        if (!(fields >> field)) return std::nullopt;
        // A process that has ended but was not reaped yet is gone all the same.
        if (number == 3 && field == "Z") return std::nullopt;
    }
    return field;
}

bool ProcessLives(pid_t pid, const std::string& startTime) {
    return !startTime.empty() && ProcessStartTime(pid) == startTime;
}

}  // namespace pw
