#include "platform/office/LibreOfficeWord.h"

#include <unistd.h>

#include <cerrno>

#include "platform/office/WordErrors.h"
#include "platform/office/libreoffice/InstalledOffice.h"
#include "platform/office/libreoffice/OfficeApplication.h"

namespace pw::office {

namespace {
constexpr const char* kProgIds[] = {"Word.Application.14", "Word.Application.12", "Word.Application"};
}  // namespace

std::shared_ptr<word::Application> MakeLibreOfficeWord(const LibreOfficeOptions& options) {
    LibreOfficeOptions resolved = WithInstalledOffice(options);
    // Word's documents are worked on by the steps the office loads from this library.
    if (::access(resolved.stepsLibrary.c_str(), R_OK) != 0)
        throw word::WordErrFromErrno(word::WordStep::Start, errno, resolved.stepsLibrary.string());
    return std::make_shared<OfficeApplication>(std::move(resolved));
}

void RegisterLibreOfficeWord(com::Activation& activation, const LibreOfficeOptions& options) {
    for (const char* progId : kProgIds) activation.Register(progId, [options] { return MakeLibreOfficeWord(options); });
}

}  // namespace pw::office
