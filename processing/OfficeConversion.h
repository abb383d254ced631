// Workbooks and presentations among the attachments become PDFs through Excel and PowerPoint.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/office/Excel.h"
#include "platform/office/PowerPoint.h"
#include "processing/ProcessRun.h"

namespace pw {

// Each gives the PDF it wrote (destination + ".pdf"), or empty when nothing was produced, and
// deletes the source it was given (unless it is missing). The run's instance is made on first
// need and reused while it answers; with the quit flag it is quit once the file is done.
std::string fncConvertExcelDocumentsToPDF(ProcessRun& run, const std::string& source, const std::string& destination,
                                          std::int32_t format, bool quitExcel);
std::string fncConvertPowerPointDocumentsToPDF(ProcessRun& run, const std::string& source,
                                               const std::string& destination, std::int32_t format,
                                               bool quitPowerPoint);

// The export PowerPoint is asked for when a presentation becomes the PDF at `output`: the visible
// slides, one to a page, for the screen.
powerpoint::FixedFormatExport PresentationPdfExport(const std::string& output);

// The first instance the ProgIDs give, newest first; nothing when none can be made. Never report.
std::shared_ptr<excel::Application> CreateExcelApplication(SharedObjects& so);
std::shared_ptr<powerpoint::Application> CreatePowerPointApplication(SharedObjects& so);

// Quit the run's instances, if it made them; errors are ignored.
void subQuitExcel(ProcessRun& run) noexcept;
void subQuitPowerPoint(ProcessRun& run) noexcept;

}  // namespace pw
