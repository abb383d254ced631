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

}  // namespace pw
