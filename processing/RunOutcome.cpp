#include "processing/RunOutcome.h"

#include <cstdlib>
#include <ostream>

#include "processing/WordConversion.h"
#include "shared/ErrorReporter.h"

namespace pw {

namespace {
constexpr const char* kProgram = "QLXParchwise";
}  // namespace

void NoteFailedConversion(SharedObjects& so, const std::string& destination, std::int32_t format) {
    const std::string extension = WordFormatExtension(format);
    NoteFailure(so, extension.empty() ? "Nothing was converted for " + destination + ": " + std::to_string(format) +
                                            " is not a save format."
                                      : "No document was written: " + destination + extension);
}

int RunExitCode(const SharedObjects& so, std::ostream& err) {
    if (so.firstFailure.empty()) return EXIT_SUCCESS;
    err << kProgram << ": " << so.firstFailure << std::endl;
    return EXIT_FAILURE;
}

void NoteOnStandardError(const ProcessRun& run, const std::string& line) {
    if (run.standardError) *run.standardError << kProgram << ": " << line << std::endl;
}

std::string DurationText(std::chrono::milliseconds span) {
    const auto count = span.count();
    if (count % 1000 != 0) return std::to_string(count) + " milliseconds";
    return std::to_string(count / 1000) + (count == 1000 ? " second" : " seconds");
}

}  // namespace pw
