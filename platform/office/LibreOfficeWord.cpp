#include "platform/office/LibreOfficeWord.h"

#include <unistd.h>

#include <cerrno>

#include "platform/office/WordErrors.h"
#include "platform/office/libreoffice/OfficeApplication.h"

namespace pw::office {

namespace {
constexpr const char* kInstalledProgram = PW_OFFICE_PROGRAM_DIR "/soffice.bin";
constexpr const char* kProgIds[] = {"Word.Application.14", "Word.Application.12", "Word.Application"};
}  // namespace

std::shared_ptr<word::Application> MakeLibreOfficeWord(const LibreOfficeOptions& options) {
    LibreOfficeOptions resolved = options;
    if (resolved.program.empty()) resolved.program = kInstalledProgram;
    if (resolved.tempFolder.empty()) resolved.tempFolder = std::filesystem::temp_directory_path();
    if (::access(resolved.program.c_str(), X_OK) != 0)
        throw word::WordErrFromErrno(word::WordStep::Start, errno, resolved.program);
    return std::make_shared<OfficeApplication>(resolved);
}

void RegisterLibreOfficeWord(com::Activation& activation, const LibreOfficeOptions& options) {
    for (const char* progId : kProgIds) activation.Register(progId, [options] { return MakeLibreOfficeWord(options); });
}

}  // namespace pw::office
