#include "platform/office/LibreOfficePowerPoint.h"

#include "platform/office/libreoffice/ImpressApplication.h"
#include "platform/office/libreoffice/InstalledOffice.h"
#include "platform/office/libreoffice/RaisedAs.h"

namespace pw::office {

namespace {
constexpr const char* kProgIds[] = {"PowerPoint.Application.14", "PowerPoint.Application.12", "PowerPoint.Application"};
}  // namespace

std::shared_ptr<powerpoint::Application> MakeLibreOfficePowerPoint(const LibreOfficeOptions& options) {
    return std::make_shared<ImpressApplication>(
        RaisedAs(kPowerPointSource, [&] { return WithInstalledOffice(options); }));
}

void RegisterLibreOfficePowerPoint(com::Activation& activation, const LibreOfficeOptions& options) {
    for (const char* progId : kProgIds)
        activation.Register(progId, [options] { return MakeLibreOfficePowerPoint(options); });
}

}  // namespace pw::office
