// Stands in for Excel automation with LibreOffice Calc, headless, driven through its UNO API.
// One office process per Application, started on first use on a profile of its own; see Excel.h.
#pragma once

#include <memory>

#include "platform/com/Activation.h"
#include "platform/office/Excel.h"
#include "platform/office/LibreOfficeWord.h"

namespace pw::office {

// Raises error 429 when the office program is not there to start.
std::shared_ptr<excel::Application> MakeLibreOfficeExcel(const LibreOfficeOptions& options);

// Makes "Excel.Application" and its versioned ProgIDs create a new Application each.
void RegisterLibreOfficeExcel(com::Activation& activation, const LibreOfficeOptions& options);

}  // namespace pw::office
