/*
 * Completes start options: each empty field gets its default, and the program, given or defaulted,
 * must be executable.
 */
#include "platform/office/libreoffice/InstalledOffice.h"

#include <unistd.h>

#include <cerrno>

#include "platform/launcher/AppPath.h"
#include "platform/office/WordErrors.h"
#include "platform/office/libreoffice/StepProtocol.h"

namespace pw::office {

namespace {
// PW_OFFICE_PROGRAM_DIR comes from the build.
constexpr const char* kInstalledProgram = PW_OFFICE_PROGRAM_DIR "/soffice.bin";
}  // namespace

LibreOfficeOptions WithInstalledOffice(const LibreOfficeOptions& options) {
    LibreOfficeOptions resolved = options;
    if (resolved.program.empty()) resolved.program = kInstalledProgram;
    if (resolved.tempFolder.empty()) resolved.tempFolder = std::filesystem::temp_directory_path();
    if (resolved.stepsLibrary.empty()) resolved.stepsLibrary = std::filesystem::path(launcher::AppPath()) / steps::kLibraryName;
    // The check also covers a caller-given program, and its errno becomes the Start-step error.
    if (::access(resolved.program.c_str(), X_OK) != 0)
        throw word::WordErrFromErrno(word::WordStep::Start, errno, resolved.program);
    return resolved;
}

}  // namespace pw::office
