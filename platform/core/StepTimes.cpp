#include "platform/core/StepTimes.h"

#include <cstdlib>

namespace pw {

std::shared_ptr<StepTimes> StepTimes::FromEnvironment() {
    const char* file = std::getenv(kVariable);
    if (!file || !*file) return nullptr;
    return AppendingTo(file);
}

std::shared_ptr<StepTimes> StepTimes::AppendingTo(const std::string& file) {
    std::FILE* stream = std::fopen(file.c_str(), "ae");
    if (!stream) return nullptr;
    return std::shared_ptr<StepTimes>(new StepTimes(stream));
}

StepTimes::~StepTimes() { std::fclose(file_); }

void StepTimes::Note(std::string_view step, std::chrono::steady_clock::time_point begin,
                     std::chrono::steady_clock::time_point end) noexcept {
    std::string name(step);
    for (char& c : name)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    using std::chrono::duration_cast;
    using std::chrono::microseconds;
    // Line-buffered by hand: a run that ends abruptly keeps what it noted.
    std::fprintf(file_, "%s\t%lld\t%lld\n", name.c_str(),
                 static_cast<long long>(duration_cast<microseconds>(begin.time_since_epoch()).count()),
                 static_cast<long long>(duration_cast<microseconds>(end.time_since_epoch()).count()));
    std::fflush(file_);
}

}  // namespace pw
