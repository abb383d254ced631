#include "processing/OfficeConversion.h"

#include "processing/NotAvailable.h"

namespace pw {

std::string fncConvertExcelDocumentsToPDF(ProcessRun&, const std::string&, const std::string&, std::int32_t, bool) {
    throw NotAvailable("Converting workbooks");
}

std::string fncConvertPowerPointDocumentsToPDF(ProcessRun&, const std::string&, const std::string&, std::int32_t,
                                               bool) {
    throw NotAvailable("Converting presentations");
}

void subQuitExcel(ProcessRun&) noexcept {}

void subQuitPowerPoint(ProcessRun&) noexcept {}

}  // namespace pw
