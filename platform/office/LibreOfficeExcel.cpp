#include "platform/office/LibreOfficeExcel.h"

#include "platform/office/libreoffice/CalcApplication.h"
#include "platform/office/libreoffice/InstalledOffice.h"
#include "platform/office/libreoffice/RaisedAs.h"

namespace pw::office {

namespace {
constexpr const char* kProgIds[] = {"Excel.Application.14", "Excel.Application.12", "Excel.Application"};
}  // namespace

std::shared_ptr<excel::Application> MakeLibreOfficeExcel(const LibreOfficeOptions& options) {
    return std::make_shared<CalcApplication>(RaisedAs(kExcelSource, [&] { return WithInstalledOffice(options); }));
}

void RegisterLibreOfficeExcel(com::Activation& activation, const LibreOfficeOptions& options) {
    for (const char* progId : kProgIds) activation.Register(progId, [options] { return MakeLibreOfficeExcel(options); });
}

}  // namespace pw::office
