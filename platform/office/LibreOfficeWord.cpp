#include "platform/office/LibreOfficeWord.h"

#include "platform/office/libreoffice/InstalledOffice.h"
#include "platform/office/libreoffice/OfficeApplication.h"

namespace pw::office {

namespace {
constexpr const char* kProgIds[] = {"Word.Application.14", "Word.Application.12", "Word.Application"};
}  // namespace

std::shared_ptr<word::Application> MakeLibreOfficeWord(const LibreOfficeOptions& options) {
    return std::make_shared<OfficeApplication>(WithInstalledOffice(options));
}

void RegisterLibreOfficeWord(com::Activation& activation, const LibreOfficeOptions& options) {
    for (const char* progId : kProgIds) activation.Register(progId, [options] { return MakeLibreOfficeWord(options); });
}

}  // namespace pw::office
