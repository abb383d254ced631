// Workbooks and presentations among the attachments become PDFs through Excel and PowerPoint.
#pragma once

#include <cstdint>
#include <string>

#include "processing/ProcessRun.h"

namespace pw {

// Each gives the PDF it wrote (destination + ".pdf"), or empty when nothing was produced, and
// deletes the source it was given.
std::string fncConvertExcelDocumentsToPDF(ProcessRun& run, const std::string& source, const std::string& destination,
                                          std::int32_t format, bool quitExcel);
std::string fncConvertPowerPointDocumentsToPDF(ProcessRun& run, const std::string& source,
                                               const std::string& destination, std::int32_t format,
                                               bool quitPowerPoint);

// Quit the run's instances, if it made them; errors are ignored.
void subQuitExcel(ProcessRun& run) noexcept;
void subQuitPowerPoint(ProcessRun& run) noexcept;

}  // namespace pw
